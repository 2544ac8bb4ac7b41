#include "platform/kept_permissions.h"

#include <charconv>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv::platform {
namespace {

// The process's umask, read without changing it (umask() would, for every thread); where the
// system does not tell it, one that keeps a new file private.
mode_t current_umask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("Umask:")) continue;
        const auto digits = line.find_first_not_of(" \t", 6);
        unsigned mask = 0;
        if (digits != std::string::npos &&
            std::from_chars(line.data() + digits, line.data() + line.size(), mask, 8).ec == std::errc{})
            return static_cast<mode_t>(mask & 0777);
        break;
    }
    return 077;
}

void set_bits(int fd, const struct stat& own, mode_t mode) {
    if ((own.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0) {
        // A file system without permission bits (FAT) gives every file the same.
    }
}

}  // namespace

void keep_permissions_of(const std::filesystem::path& target, int fd) {
    struct stat own {};
    if (::fstat(fd, &own) != 0) return;
    struct stat older {};
    if (::stat(target.c_str(), &older) != 0 || !S_ISREG(older.st_mode)) {
        set_bits(fd, own, 0666 & ~current_umask());
        return;
    }
    if (own.st_gid != older.st_gid && ::fchown(fd, static_cast<uid_t>(-1), older.st_gid) != 0) {
        // A group this user is not in: the new file keeps the folder's.
    }
    set_bits(fd, own, older.st_mode & 0777);
}

}  // namespace quorv::platform
