#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorv {

// settings.json.rejected beside the settings file.
std::filesystem::path rejected_settings_path(const std::filesystem::path& file);

// Before a settings file is written over: when the file there is one the strict reader refuses,
// its bytes are kept as settings.json.rejected (replacing an older one) and the log names it.
// Returns the error text when it cannot be kept; the file must then not be written over.
std::optional<std::string> keep_rejected_settings(const std::filesystem::path& file);

}  // namespace quorv
