#include "common/text_file.h"

#include "common/utf8.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv {

namespace {

// The whole file's bytes; the status says where reading stopped.
TextFile read_whole_file(const std::filesystem::path& path) {
    TextFile result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = TextFile::Status::cannot_open;
        result.error = std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        result.status = TextFile::Status::cannot_open;
        result.error = std::strerror(EISDIR);
        return result;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            result.status = TextFile::Status::read_failed;
            result.error = std::strerror(errno);
            break;
        }
        result.text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return result;
}

}  // namespace

Result<std::string> read_file_bytes(const std::filesystem::path& path) {
    TextFile file = read_whole_file(path);
    if (file.status != TextFile::Status::ok) return Error{file.error};
    return std::move(file.text);
}

TextFile read_text_file(const std::filesystem::path& path) {
    TextFile result = read_whole_file(path);
    if (result.status == TextFile::Status::ok && !is_valid_utf8(result.text)) {
        result.status = TextFile::Status::read_failed;
        result.error = "stream did not contain valid UTF-8";
        result.text.clear();
    }
    return result;
}

}  // namespace quorv
