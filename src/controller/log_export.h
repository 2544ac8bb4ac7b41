#pragma once

#include "platform/file_failure.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace quorv::controller {

// Copies the program's log to the target through a temporary file renamed into place, replacing a
// file there (its permissions kept). Refused when the target is the log itself or one of the
// protected files (the live database, the import safety copy, as ProtectedTarget), and a file that
// may not be replaced (platform::refused_replacement). Returns why nothing was written.
std::optional<platform::FileFailure> export_log_file(const std::filesystem::path& log_file,
                                                     const std::filesystem::path& target,
                                                     const std::vector<std::filesystem::path>& protected_files);

}  // namespace quorv::controller
