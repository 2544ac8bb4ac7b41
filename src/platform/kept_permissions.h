#pragma once

#include <filesystem>

namespace quorv::platform {

// Gives the open file `fd` the permission bits of the regular file at `target` and its group where
// this process may give it that group; where no regular file stands there, the bits a new file
// gets under the umask. A file system that keeps neither keeps its own.
void keep_permissions_of(const std::filesystem::path& target, int fd);

}  // namespace quorv::platform
