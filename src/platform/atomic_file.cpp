#include "platform/atomic_file.h"

#include "platform/temporary_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv::platform {
namespace {

// An existing file that carries no write permission at all, or that this process may not write.
bool is_read_only(const std::filesystem::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0;
}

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

}  // namespace

std::optional<FileFailure> write_file_replacing(const std::filesystem::path& target, std::string_view content) {
    if (is_read_only(target)) return FileFailure{FileFailureKind::CannotReplace, std::strerror(EACCES)};
    const auto temporary = temporary_path_beside(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return file_failure(errno);
    const bool ok = write_all(fd, content) && ::fsync(fd) == 0;
    const int write_error = errno;
    if (::close(fd) != 0 || !ok) {
        const int error = ok ? errno : write_error;
        ::unlink(temporary.c_str());
        return file_failure(error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return file_failure(error);
    }
    return std::nullopt;
}

}  // namespace quorv::platform
