#pragma once

#include <filesystem>

namespace quorv::platform {

// Gives the open file `fd` the permission bits of the regular file at `target` and its group where
// this process may give it that group; with `owner_access`, the owner's read and write bits on top.
// Nothing when no regular file stands at `target`; a file system that keeps neither keeps its own.
void keep_permissions_of(const std::filesystem::path& target, int fd, bool owner_access = false);

}  // namespace quorv::platform
