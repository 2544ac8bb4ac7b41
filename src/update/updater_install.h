#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace quorv::update {

// The updater program: waits for the program's process to end, checks every staged file's
// digest and path again, installs them (copy beside the target, rename over it, mode kept),
// cleans the staging files and starts the executable. Nothing is installed when any check or
// copy fails; the old executable is started then. `args` are the program's arguments after its
// name. Returns the exit code.
int run_updater(const std::vector<std::string>& args, std::chrono::milliseconds wait_limit = std::chrono::minutes(2));

}  // namespace quorv::update
