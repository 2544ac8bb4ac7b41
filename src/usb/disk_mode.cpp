#include "usb/disk_mode.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace quorv {

Expected<Done> switch_disk_to_hid(const std::filesystem::path& drive_root) {
    constexpr std::string_view kCommand = "enterhid";
    const auto file = drive_root / "Readme.txt";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Failure{std::strerror(errno)};
    const ssize_t written = ::write(fd, kCommand.data(), kCommand.size());
    const int write_errno = errno;
    const bool synced = ::fsync(fd) == 0;
    const int sync_errno = errno;
    ::close(fd);
    if (written != static_cast<ssize_t>(kCommand.size()))
        return Failure{written < 0 ? std::strerror(write_errno) : "short write"};
    if (!synced) return Failure{std::strerror(sync_errno)};
    return Done{};
}

}  // namespace quorv
