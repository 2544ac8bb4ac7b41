#pragma once

namespace quorv::app {

// The program: start-up, the event loop and shut-down. Returns the process exit code.
int run_program(int argc, char** argv);

}  // namespace quorv::app
