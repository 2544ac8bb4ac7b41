#include "platform/instance_lock.h"

#include "platform/known_folders.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quorv::platform {

std::filesystem::path instance_lock_folder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return runtime;
    return temp_folder();
}

InstanceLock acquire_instance_lock(const std::filesystem::path& folder, std::string_view name) {
    const auto file = folder / name;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return InstanceLock::unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock::acquired;
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? InstanceLock::held_by_other : InstanceLock::unavailable;
}

}  // namespace quorv::platform
