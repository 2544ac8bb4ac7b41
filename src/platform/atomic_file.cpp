#include "platform/atomic_file.h"

#include "platform/kept_permissions.h"
#include "platform/temporary_files.h"

#include <cerrno>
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

// Flushes `temporary`, open as `fd`, gives it the permissions of the file at `target`, closes it
// and renames it over the target: 0, or the errno of the step that failed, after removing it.
int flush_and_rename(int fd, const std::filesystem::path& temporary, const std::filesystem::path& target) {
    const bool synced = ::fsync(fd) == 0;
    const int sync_error = errno;
    keep_permissions_of(target, fd);
    const bool closed = ::close(fd) == 0;
    if (!synced) return removed_after(temporary, sync_error);
    if (!closed) return removed_after(temporary, errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return removed_after(temporary, errno);
    return 0;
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
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return removed_after(temporary, errno);
    return flush_and_rename(fd, temporary, target);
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
