#pragma once

namespace quorv {

// Writes out the log and the standard streams and ends the process at once with `code`. The worker
// threads are never joined and may still run: nothing they use is destroyed under them.
[[noreturn]] void end_process(int code);

}  // namespace quorv
