#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sys/types.h>

namespace quorv::platform {

// The room a user's new files may take on the disk that holds a folder.
struct DiskRoom {
    dev_t disk = 0;                // tells two folders on one disk
    std::uint64_t available = 0;   // bytes
};

// The room of the disk of `folder`, or of its nearest parent that exists when it does not yet;
// nothing when the system does not tell.
std::optional<DiskRoom> disk_room(const std::filesystem::path& folder);

// The size of a file in bytes; 0 when there is none or the system does not tell.
std::uint64_t file_size_or_none(const std::filesystem::path& file);

}  // namespace quorv::platform
