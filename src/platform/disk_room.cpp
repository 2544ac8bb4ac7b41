#include "platform/disk_room.h"

#include <system_error>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace quorv::platform {

std::optional<DiskRoom> disk_room(const std::filesystem::path& folder) {
    for (std::filesystem::path at = folder.empty() ? "." : folder;; at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) == 0) {
            struct statvfs disk {};
            if (::statvfs(at.c_str(), &disk) != 0) return std::nullopt;
            return DiskRoom{info.st_dev, static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize};
        }
        if (!at.has_relative_path() || at.parent_path() == at) return std::nullopt;
    }
}

std::uint64_t file_size_or_none(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

}  // namespace quorv::platform
