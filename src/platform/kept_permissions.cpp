#include "platform/kept_permissions.h"

#include "platform/temporary_files.h"

#include <charconv>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv::platform {
namespace {

struct AclFree {
    void operator()(acl_t acl) const { ::acl_free(acl); }
};
using Acl = std::unique_ptr<std::remove_pointer_t<acl_t>, AclFree>;

// What a file is given: its permission bits and its access ACL (null where the file system keeps none).
struct Rights {
    mode_t bits;
    Acl acl;
};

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

// The ACL set exactly (a minimal one also drops the entries `fd` took from its folder's default
// ACL); the bits alone where it cannot be set.
void give(int fd, const struct stat& own, const Rights& rights) {
    if (rights.acl && ::acl_set_fd(fd, rights.acl.get()) == 0) return;
    set_bits(fd, own, rights.bits);
}

// What a plain create of 0666 gets beside `target`, seen on an empty file made and removed there.
std::optional<Rights> new_file_rights(const std::filesystem::path& target) {
    const TemporaryFile probe = create_beside(target, 0666);
    if (probe.fd < 0) return std::nullopt;
    struct stat info {};
    const bool seen = ::fstat(probe.fd, &info) == 0;
    Acl acl(::acl_get_fd(probe.fd));
    ::close(probe.fd);
    ::unlink(probe.path.c_str());
    if (!seen) return std::nullopt;
    return Rights{static_cast<mode_t>(info.st_mode & 0777), std::move(acl)};
}

}  // namespace

void keep_permissions_of(const std::filesystem::path& target, int fd) {
    struct stat own {};
    if (::fstat(fd, &own) != 0) return;
    struct stat older {};
    if (::stat(target.c_str(), &older) != 0 || !S_ISREG(older.st_mode)) {
        if (const auto rights = new_file_rights(target))
            give(fd, own, *rights);
        else
            set_bits(fd, own, 0666 & ~current_umask());
        return;
    }
    if (own.st_gid != older.st_gid && ::fchown(fd, static_cast<uid_t>(-1), older.st_gid) != 0) {
        // A group this user is not in: the new file keeps the folder's.
    }
    give(fd, own,
         Rights{static_cast<mode_t>(older.st_mode & 0777), Acl(::acl_get_file(target.c_str(), ACL_TYPE_ACCESS))});
}

}  // namespace quorv::platform
