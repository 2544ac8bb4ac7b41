#include "platform/kept_permissions.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quorv::platform {

void keep_permissions_of(const std::filesystem::path& target, int fd, bool owner_access) {
    struct stat older {};
    struct stat own {};
    if (::stat(target.c_str(), &older) != 0 || !S_ISREG(older.st_mode) || ::fstat(fd, &own) != 0) return;
    if (own.st_gid != older.st_gid && ::fchown(fd, static_cast<uid_t>(-1), older.st_gid) != 0) {
        // A group this user is not in: the new file keeps the folder's.
    }
    mode_t mode = older.st_mode & 0777;
    if (owner_access) mode |= S_IRUSR | S_IWUSR;
    if ((own.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0) {
        // A file system without permission bits (FAT) gives every file the same.
    }
}

}  // namespace quorv::platform
