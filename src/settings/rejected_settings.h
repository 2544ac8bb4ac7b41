#pragma once

#include "common/result.h"

#include <filesystem>
#include <optional>

namespace quorv {

// settings.json.rejected beside the settings file.
std::filesystem::path rejected_settings_path(const std::filesystem::path& file);

// When the settings file is one the strict reader refuses, its bytes are kept as
// settings.json.rejected (replacing an older copy of other bytes; the log names it) and the
// copy's path is the result; nullopt when there is nothing to keep. An error when it cannot be
// kept: the file must then not be written over.
Result<std::optional<std::filesystem::path>> keep_rejected_settings(const std::filesystem::path& file);

}  // namespace quorv
