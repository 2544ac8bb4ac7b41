#pragma once

#include "settings/settings.h"

#include <filesystem>
#include <optional>
#include <string>

// settings.json in the application folder. Nothing is cached: every call reads or writes the file.
namespace quorv {

// Documents/Brannomark/settings.json; nullopt when the Documents folder cannot be determined.
std::optional<std::filesystem::path> settings_path();

// The stored record, or `default_settings` when the file is missing or not a valid record
// (a read or parse failure is logged). Never writes.
Settings load_settings();
Settings load_settings_from(const std::filesystem::path& file);

// Writes the whole record (to a temporary file renamed over settings.json), after keeping a file
// there that the reader refuses as settings.json.rejected. Returns the error text on failure.
std::optional<std::string> save_settings(const Settings& settings);
std::optional<std::string> save_settings_to(const std::filesystem::path& file, const Settings& settings);

// At start-up: a settings.json the reader refuses is kept as settings.json.rejected at once, so
// that the user can be told where it is; its path, or nullopt when the file was accepted or
// missing, or the copy could not be made (logged; the file is then never written over).
std::optional<std::filesystem::path> keep_refused_settings();

}  // namespace quorv
