#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace quorv::test {

// A small tmpfs mounted on a folder for as long as this lives (of `size`, as mount takes it: "256k",
// "4m"). Once fill() has taken its room, a write below the folder fails as on a full disk (ENOSPC);
// once made read-only, as on a read-only file system (EROFS). Mounting needs the right to (root):
// mounted() tells whether it was given.
class FullDisk {
public:
    explicit FullDisk(std::filesystem::path folder, const std::string& size = "256k") : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, ("size=" + size).c_str()) == 0;
    }
    ~FullDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& folder() const { return folder_; }

    // Fills the room left with the file `kFiller`; true when a write then found no room.
    bool fill() const { return fill_leaving(0); }

    // Fills all but about `bytes` of the room left (in whole 4 KiB blocks) with the file `kFiller`;
    // true when it took what it was to take.
    bool fill_leaving(std::uint64_t bytes) const {
        struct statvfs disk {};
        if (::statvfs(folder_.c_str(), &disk) != 0) return false;
        const std::uint64_t available = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
        if (available < bytes) return false;
        std::uint64_t to_take = bytes == 0 ? UINT64_MAX : available - bytes;
        const int fd = ::open((folder_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const std::string block(4096, 'f');
        bool full = false;
        while (to_take >= block.size()) {
            if (::write(fd, block.data(), block.size()) <= 0) {
                full = errno == ENOSPC;
                break;
            }
            to_take -= block.size();
        }
        ::close(fd);
        return bytes == 0 ? full : to_take < block.size();
    }

    // Gives the room fill() took back.
    void empty() const { std::filesystem::remove(folder_ / kFiller); }

    // Mounts it again read-only; true when it is.
    bool make_read_only() const {
        return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

    static constexpr const char* kFiller = "filler";

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace quorv::test
