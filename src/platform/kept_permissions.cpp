#include "platform/kept_permissions.h"

#include "platform/rights_calls.h"
#include "platform/temporary_files.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <memory>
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
    if (rights.acl && rights_calls().acl_set_fd(fd, rights.acl.get()) == 0) return;
    set_bits(fd, own, rights.bits);
}

// `file`'s rights, seen as `info`, given to `fd`: its group where this process may give it that
// group, its bits and its access ACL.
void give_rights_of(const std::filesystem::path& file, const struct stat& info, int fd, const struct stat& own) {
    if (own.st_gid != info.st_gid && ::fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0) {
        // A group this user is not in: the new file keeps the folder's.
    }
    give(fd, own,
         Rights{static_cast<mode_t>(info.st_mode & 0777),
                Acl(rights_calls().acl_get_file(file.c_str(), ACL_TYPE_ACCESS))});
}

// The folder's default ACL `acl` as a plain create of 0666 gets it: the owner's, the others' and
// the mask's entries (the owning group's where there is no mask) lose execute; the owner's bits
// alone where it cannot be set.
Rights created_under(Acl acl) {
    bool masked = false;
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl.get(), which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        if (::acl_get_tag_type(entry, &tag) == 0 && tag == ACL_MASK) masked = true;
    }
    for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl.get(), which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        acl_permset_t permissions;
        if (::acl_get_tag_type(entry, &tag) != 0 || ::acl_get_permset(entry, &permissions) != 0) return {0600, nullptr};
        if (tag == ACL_USER_OBJ || tag == ACL_OTHER || tag == ACL_MASK || (tag == ACL_GROUP_OBJ && !masked)) {
            ::acl_delete_perm(permissions, ACL_EXECUTE);
            ::acl_set_permset(entry, permissions);
        }
    }
    return {0600, std::move(acl)};
}

// What a plain create of 0666 gets beside `target`, told by its folder where no file can be made
// there to show it: the folder's default ACL as a new file takes it; the bits under the umask
// where it has none or its file system keeps no ACL; the owner's alone where it cannot be read.
Rights folder_rights(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    errno = 0;
    Acl acl(rights_calls().acl_get_file(folder.c_str(), ACL_TYPE_DEFAULT));
    if (!acl && errno != ENOTSUP) return {0600, nullptr};
    acl_entry_t entry;
    if (!acl || ::acl_get_entry(acl.get(), ACL_FIRST_ENTRY, &entry) != 1)
        return {static_cast<mode_t>(0666 & ~current_umask()), nullptr};
    return created_under(std::move(acl));
}

// What a plain create of 0666 gets beside `target`, seen on an empty file made and removed there.
Rights new_file_rights(const std::filesystem::path& target) {
    const TemporaryFile probe = rights_calls().create_probe(target, 0666);
    if (probe.fd < 0) return folder_rights(target);
    struct stat info {};
    const bool seen = ::fstat(probe.fd, &info) == 0;
    Acl acl(rights_calls().acl_get_fd(probe.fd));
    ::close(probe.fd);
    ::unlink(probe.path.c_str());
    if (!seen) return folder_rights(target);
    return Rights{static_cast<mode_t>(info.st_mode & 0777), std::move(acl)};
}

}  // namespace

void keep_permissions_of(const std::filesystem::path& target, int fd) {
    struct stat own {};
    if (::fstat(fd, &own) != 0) return;
    struct stat older {};
    if (::stat(target.c_str(), &older) != 0 || !S_ISREG(older.st_mode))
        give(fd, own, new_file_rights(target));
    else
        give_rights_of(target, older, fd, own);
}

void copy_permissions_of(const std::filesystem::path& original, int fd) {
    struct stat own {};
    struct stat info {};
    if (::fstat(fd, &own) == 0 && ::stat(original.c_str(), &info) == 0) give_rights_of(original, info, fd, own);
}

}  // namespace quorv::platform
