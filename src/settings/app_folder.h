#pragma once

#include <filesystem>
#include <optional>

namespace quorv {

// The folder of the program's own files: Brannomark in the user's Documents folder.
// nullopt when the Documents folder cannot be determined.
std::optional<std::filesystem::path> app_folder();

}  // namespace quorv
