#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorv::controller {

// Copies the program's log to the target through a temporary file renamed into place, replacing a
// file there. Refused when the target is the log itself or one of the protected files (the live
// database, the import safety copy). Returns the reason of a refusal or a failed copy.
std::optional<std::string> export_log_file(const std::filesystem::path& log_file, const std::filesystem::path& target,
                                           const std::vector<std::filesystem::path>& protected_files);

}  // namespace quorv::controller
