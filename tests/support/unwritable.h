#pragma once

#include <filesystem>
#include <string>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv::test {

// A file or folder no one writes for as long as this lives: its write bits taken away, which stop
// every user but root, and made immutable where the file system and the process's rights allow it,
// which stops root too. Both are undone at the end.
class Unwritable {
public:
    explicit Unwritable(std::filesystem::path path) : path_(std::move(path)) {
        struct stat before {};
        if (::stat(path_.c_str(), &before) != 0) return;
        mode_ = before.st_mode & 07777;
        ::chmod(path_.c_str(), mode_ & ~mode_t{0222});
        immutable_ = set_immutable(true);
    }
    ~Unwritable() {
        if (immutable_) set_immutable(false);
        if (mode_) ::chmod(path_.c_str(), mode_);
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    bool immutable() const { return immutable_; }

    // Whether this process is now refused a write to the file, or a new file in the folder.
    bool refused() const {
        const bool folder = std::filesystem::is_directory(path_);
        const std::string target = folder ? (path_ / ".write-probe").string() : path_.string();
        const int flags = folder ? O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC : O_WRONLY | O_CLOEXEC;
        const int fd = ::open(target.c_str(), flags, 0600);
        if (fd < 0) return true;
        ::close(fd);
        if (folder) ::unlink(target.c_str());
        return false;
    }

private:
    bool set_immutable(bool on) const {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path path_;
    mode_t mode_ = 0;
    bool immutable_ = false;
};

}  // namespace quorv::test
