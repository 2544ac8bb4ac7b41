/*
 * Builds the path of the program's folder from the Documents folder, without creating it or
 * checking that it exists.
 */
#include "settings/app_folder.h"

#include "platform/known_folders.h"

namespace quorv {

std::optional<std::filesystem::path> app_folder() {
    auto documents = platform::documents_folder();
    if (!documents) return std::nullopt;
    return *documents / "Brannomark";
}

}  // namespace quorv
