#include "platform/atomic_file.h"

#include "platform/kept_permissions.h"
#include "platform/temporary_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv::platform {
namespace {

bool write_all(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// `error` (an errno value) after `temporary` is removed.
int removed_after(const std::filesystem::path& temporary, int error) {
    ::unlink(temporary.c_str());
    return error;
}

enum class Existing { Replaced, Refused };

// Flushes `temporary`, open as `fd`, gives it the permissions it keeps (those of `original` where
// it is a copy of that file), closes it and renames it onto the target: 0, or the errno of the
// step that failed, after removing it.
int flush_and_rename(int fd, const std::filesystem::path& temporary, const std::filesystem::path& target,
                     Existing existing = Existing::Replaced, const std::filesystem::path* original = nullptr) {
    if (::fsync(fd) != 0) {
        const int sync_error = errno;
        ::close(fd);
        return removed_after(temporary, sync_error);
    }
    if (original)
        copy_permissions_of(*original, fd);
    else
        keep_permissions_of(target, fd);
    if (::close(fd) != 0) return removed_after(temporary, errno);
    const int renamed = existing == Existing::Replaced
                            ? ::rename(temporary.c_str(), target.c_str())
                            : ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (renamed != 0) return removed_after(temporary, errno);
    return 0;
}

int open_temporary(const std::filesystem::path& temporary, int flags) {
    return ::open(temporary.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
}

int place_temporary(const std::filesystem::path& temporary, const std::filesystem::path& target, Existing existing,
                    const std::filesystem::path* original = nullptr) {
    const int fd = open_temporary(temporary, O_RDONLY);
    if (fd < 0) return removed_after(temporary, errno);
    return flush_and_rename(fd, temporary, target, existing, original);
}

}  // namespace

std::optional<FileFailure> refused_replacement(const std::filesystem::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) return std::nullopt;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return file_failure(errno);
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(target.c_str(), W_OK) == 0) return std::nullopt;
    return FileFailure{FileFailureKind::CannotReplace, std::strerror(EACCES)};
}

int replace_with_temporary(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    return place_temporary(temporary, target, Existing::Replaced);
}

int add_with_temporary(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    return place_temporary(temporary, target, Existing::Refused);
}

int add_copy_with_temporary(const std::filesystem::path& temporary, const std::filesystem::path& target,
                            const std::filesystem::path& original) {
    return place_temporary(temporary, target, Existing::Refused, &original);
}

int copy_into_temporary(const std::filesystem::path& source, const std::filesystem::path& temporary) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    const int out = open_temporary(temporary, O_WRONLY | O_TRUNC);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) error = errno;
            break;
        }
        if (!write_all(out, std::string_view(buffer, static_cast<std::size_t>(got)))) {
            error = errno;
            break;
        }
    }
    ::close(in);
    if (::close(out) != 0 && error == 0) error = errno;
    return error;
}

int copy_into_new_file(const std::filesystem::path& source, const std::filesystem::path& target) {
    const int made = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (made < 0) return errno;
    // The umask may have taken the owner's right to write.
    const int error = ::fchmod(made, S_IRUSR | S_IWUSR) == 0 ? 0 : errno;
    ::close(made);
    return error ? removed_after(target, error) : copy_into_temporary(source, target);
}

std::optional<FileFailure> move_into_place(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    if (const int error = replace_with_temporary(temporary, target)) return file_failure(error);
    return std::nullopt;
}

std::optional<FileFailure> write_file_replacing(const std::filesystem::path& target, std::string_view content) {
    if (auto refused = refused_replacement(target)) return refused;
    const TemporaryFile temporary = create_temporary_beside(target);
    if (temporary.fd < 0) return file_failure(temporary.error);
    if (!write_all(temporary.fd, content)) {
        const int write_error = errno;
        ::close(temporary.fd);
        return file_failure(removed_after(temporary.path, write_error));
    }
    if (const int error = flush_and_rename(temporary.fd, temporary.path, target)) return file_failure(error);
    return std::nullopt;
}

}  // namespace quorv::platform
