#pragma once

#include <acl/libacl.h>
#include <sys/acl.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv::test {

// A file's permission bits and its access ACL in short text with numeric ids
// ("u::rw-,u:4242:r--,g::r--,m::rw-,o::---"); the ACL of a file without one is that of its bits.
struct FileRights {
    mode_t bits = 0;
    std::string acl;
    bool operator==(const FileRights&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FileRights& rights) {
    return out << std::oct << rights.bits << std::dec << " " << rights.acl;
}

inline FileRights rights_of(const std::filesystem::path& file) {
    FileRights rights;
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) rights.bits = info.st_mode & 07777;
    if (acl_t acl = ::acl_get_file(file.c_str(), ACL_TYPE_ACCESS)) {
        if (char* text = ::acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS)) {
            rights.acl = text;
            ::acl_free(text);
        }
        ::acl_free(acl);
    }
    return rights;
}

// Sets the ACL of `type` from its text; 0, or the errno.
inline int set_acl(const std::filesystem::path& file, acl_type_t type, const char* text) {
    acl_t acl = ::acl_from_text(text);
    if (!acl) return errno;
    const int error = ::acl_set_file(file.c_str(), type, acl) == 0 ? 0 : errno;
    ::acl_free(acl);
    return error;
}

// The default ACL a folder gives the files made in it; none for nullptr. 0, or the errno.
inline int set_default_acl(const std::filesystem::path& folder, const char* text) {
    if (!text) return ::acl_delete_def_file(folder.c_str()) == 0 ? 0 : errno;
    return set_acl(folder, ACL_TYPE_DEFAULT, text);
}

inline int set_access_acl(const std::filesystem::path& file, const char* text) {
    return set_acl(file, ACL_TYPE_ACCESS, text);
}

// The file system of `folder` takes no ACL: setting a default one on a folder in it fails with ENOTSUP.
inline bool refuses_acls(const std::filesystem::path& folder) {
    const std::filesystem::path trial = folder / "acl-trial";
    std::filesystem::create_directories(trial);
    const int error = set_default_acl(trial, "u::rwx,g::rwx,o::---");
    std::filesystem::remove(trial);
    return error == ENOTSUP;
}

// What any program's plain create of 0666 gets in `folder`, under the process's umask now: the
// file is made, read and removed.
inline FileRights plain_create_rights(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "plain-create";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return {};
    ::close(fd);
    FileRights rights = rights_of(file);
    ::unlink(file.c_str());
    return rights;
}

}  // namespace quorv::test
