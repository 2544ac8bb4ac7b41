/*
 * Creates a private folder and ties its removal to one owner's lifetime, so what is put inside
 * goes with it.
 */
#include "db/private_folder.h"

#include "common/log.h"
#include "platform/temporary_files.h"

#include <cstring>
#include <system_error>

namespace quorv::db {

namespace fs = std::filesystem;

Result<PrivateFolder> PrivateFolder::create(const fs::path& parent) {
    const platform::TemporaryFolder folder = platform::create_private_folder(parent);
    if (folder.path.empty()) return Error{std::strerror(folder.error), folder.error};
    return PrivateFolder(folder.path);
}

// The source's path is cleared by hand because a moved-from path need not be empty, and the
// destructor removes the folder its path still names.
PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

PrivateFolder::~PrivateFolder() {
    if (path_.empty()) return;
    std::error_code error;
    fs::remove_all(path_, error);
    if (error) log::warn("Nie udało się usunąć kopii wybranego pliku " + path_.string() + ": " + error.message());
}

}  // namespace quorv::db
