#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The language files in the folder `lang`: one JSON object per language code, `pl.json` holding
// every key. Nothing is cached: every call reads the folder and the files again.
namespace quorv {

struct LanguageEntry {
    std::string code;  // the file name without ".json", as the folder spells it
    std::string name;  // the file's `language_name`, else the code
    bool operator==(const LanguageEntry&) const = default;
};

// `lang` beside the executable when that is a folder, else the relative path `lang`.
std::filesystem::path language_dir();

// The language object of `code` (lower-cased), completed from pl.json for every code but "pl".
// Only a file that the folder lists is read, so a code cannot name a path outside it.
// Never fails: problems are logged and give an empty or partial object.
nlohmann::json load_language_file(const std::string& code);
nlohmann::json load_language_file(const std::string& code, const std::filesystem::path& folder);

// The string under `key`, else the empty text.
std::string text_of(const nlohmann::json& value, const std::string& key);
// The string elements of the array under `key` (others left out), else an empty list.
std::vector<std::string> text_list_of(const nlohmann::json& value, const std::string& key);

// Every language file of the folder, sorted by code (byte order, stable).
std::vector<LanguageEntry> available_languages();
std::vector<LanguageEntry> available_languages(const std::filesystem::path& folder);

// The code of the user's locale when a language file exists for it: the full name ("de-at")
// first, else the language part ("de").
std::optional<std::string> detect_system_language();
std::optional<std::string> detect_system_language(const std::filesystem::path& folder);

}  // namespace quorv
