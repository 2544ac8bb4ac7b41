#pragma once

#include <cerrno>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace quorv::test {

// A small tmpfs mounted on a folder for as long as this lives. Once fill() has taken its room, a
// write below the folder fails as on a full disk (ENOSPC); once made read-only, as on a read-only
// file system (EROFS). Mounting needs the right to (root): mounted() tells whether it was given.
class FullDisk {
public:
    explicit FullDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") == 0;
    }
    ~FullDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& folder() const { return folder_; }

    // Fills the room left with the file `kFiller`; true when a write then found no room.
    bool fill() const {
        const int fd = ::open((folder_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }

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
