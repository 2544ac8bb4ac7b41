#pragma once

namespace quorv::app {

inline constexpr const char* single_instance_lock_name = "BrannomarkQuorvSingleInstanceMutex";

// Takes the program's single-instance lock for the process's life. When another instance holds
// it, shows the "already running" error box and returns false (the caller then ends with exit
// code 0). When the lock cannot be taken at all, returns true: the program runs unguarded.
bool ensure_single_instance();

}  // namespace quorv::app
