/*
 * Finds recorders that came up as USB drives and switches one back to HID by writing a command
 * into a file on its drive. Each system call that fails ends the switch with an Error.
 */
#include "usb/disk_mode.h"

#include "common/log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv::usb {
namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Must directly follow the failed call, as later calls may change errno. In a return statement the
// text is built before the descriptor is closed.
Error system_failure() { return Error{std::strerror(errno)}; }

}  // namespace

std::vector<std::filesystem::path> find_disk_mode_drive(DriveEnumerator& drives) {
    std::vector<std::filesystem::path> roots;
    for (const DriveInfo& drive : drives.drives()) {
        if (!std::string_view(drive.label).starts_with(kDiskModeLabelPrefix)) continue;
        log::debug("Found QUORV Disk: " + drive.root.string());
        roots.push_back(drive.root);
    }
    return roots;
}

Status switch_disk_to_hid(const std::filesystem::path& drive_root) {
    constexpr std::string_view kCommand = "enterhid";
    const auto file = drive_root / "Readme.txt";
    // O_NONBLOCK keeps a FIFO planted in its place from stalling the open; fstat then refuses it.
    const FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
    if (fd.get() < 0) return system_failure();
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return system_failure();
    if (!S_ISREG(status.st_mode)) return Error{file.string() + " nie jest zwykłym plikiem"};
    // Writes 8 bytes at offset 0 and leaves the rest, so a 20-byte file keeps its last 12 bytes.
    const ssize_t written = ::pwrite(fd.get(), kCommand.data(), kCommand.size(), 0);
    if (written < 0) return system_failure();
    if (written != static_cast<ssize_t>(kCommand.size())) return Error{"short write"};
    // Until this succeeds the command may exist only in the system's cache and not on the
    // recorder.
    if (::fsync(fd.get()) != 0) return system_failure();
    return {};
}

}  // namespace quorv::usb
