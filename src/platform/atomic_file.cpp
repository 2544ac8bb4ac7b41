#include "platform/atomic_file.h"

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

// The failure `error` (an errno value) after `temporary` is removed.
FileFailure removed_after(const std::filesystem::path& temporary, int error) {
    ::unlink(temporary.c_str());
    return file_failure(error);
}

// Renames the whole file `temporary` over `target`; removes it when that fails.
std::optional<FileFailure> renamed_over(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    if (::rename(temporary.c_str(), target.c_str()) != 0) return removed_after(temporary, errno);
    return std::nullopt;
}

}  // namespace

std::optional<FileFailure> refused_replacement(const std::filesystem::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) return std::nullopt;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(target.c_str(), W_OK) == 0) return std::nullopt;
    return FileFailure{FileFailureKind::CannotReplace, std::strerror(EACCES)};
}

std::optional<FileFailure> move_into_place(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return removed_after(temporary, errno);
    const bool synced = ::fsync(fd) == 0;
    const int sync_error = errno;
    ::close(fd);
    if (!synced) return removed_after(temporary, sync_error);
    return renamed_over(temporary, target);
}

std::optional<FileFailure> write_file_replacing(const std::filesystem::path& target, std::string_view content) {
    if (auto refused = refused_replacement(target)) return refused;
    const auto temporary = temporary_path_beside(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return file_failure(errno);
    const bool written = write_all(fd, content) && ::fsync(fd) == 0;
    const int write_error = errno;
    if (!written) {
        ::close(fd);
        return removed_after(temporary, write_error);
    }
    if (::close(fd) != 0) return removed_after(temporary, errno);
    return renamed_over(temporary, target);
}

}  // namespace quorv::platform
