#pragma once

#include <filesystem>
#include <vector>

namespace quorv {

// The regular files of a folder (symbolic links followed), in the order the folder lists them;
// empty when the folder cannot be read. Entries that cannot be read are skipped.
std::vector<std::filesystem::path> regular_files(const std::filesystem::path& folder);

}  // namespace quorv
