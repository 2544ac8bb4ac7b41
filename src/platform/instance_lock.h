#pragma once

#include <filesystem>
#include <string_view>

// A process-wide named lock: an exclusive flock on a file of that name, held until the process ends.
namespace quorv::platform {

enum class InstanceLock {
    acquired,      // this process holds the lock now
    held_by_other, // another process holds it
    unavailable,   // the lock file could not be opened or locked
};

// $XDG_RUNTIME_DIR when set, else the temporary folder.
std::filesystem::path instance_lock_folder();

// Takes the lock `name` in `folder`. Once acquired, the file stays open (and locked) for the
// process's life on purpose.
InstanceLock acquire_instance_lock(const std::filesystem::path& folder, std::string_view name);

}  // namespace quorv::platform
