/*
 * Lists a folder's regular files without descending into subfolders.
 */
#include "common/folder_listing.h"

#include <system_error>

namespace quorv {

std::vector<std::filesystem::path> regular_files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    // increment(ec) reports errors where ++ would throw; an error ends the loop and keeps the
    // files found so far.
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code type_error;
        if (it->is_regular_file(type_error)) files.push_back(it->path());
    }
    return files;
}

}  // namespace quorv
