#include "language/language_files.h"

#include "common/folder_listing.h"
#include "common/json_file.h"
#include "common/utf8.h"
#include "platform/locale_name.h"

#include <algorithm>

namespace quorv {
namespace {

using json = nlohmann::json;

constexpr std::string_view kExtension = ".json";

std::string code_of(std::string name) {
    while (name.ends_with(kExtension)) name.resize(name.size() - kExtension.size());
    return name;
}

std::string display_name(const std::filesystem::path& file, const std::string& code) {
    const auto value = read_json_file(file);
    if (!value || !value->is_object()) return code;
    const auto it = value->find("language_name");
    return it != value->end() && it->is_string() ? it->get<std::string>() : code;
}

}  // namespace

std::vector<LanguageEntry> available_languages() { return available_languages(language_dir()); }

std::vector<LanguageEntry> available_languages(const std::filesystem::path& folder) {
    std::vector<LanguageEntry> list;
    for (const auto& file : regular_files(folder)) {
        const std::string name = to_valid_utf8(file.filename().string());
        if (!name.ends_with(kExtension)) continue;
        const std::string code = code_of(name);
        list.push_back({code, display_name(file, code)});
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
    return list;
}

std::optional<std::string> detect_system_language() { return detect_system_language(language_dir()); }

std::optional<std::string> detect_system_language(const std::filesystem::path& folder) {
    const auto locale = platform::user_locale_name();
    if (!locale) return std::nullopt;
    const std::string& full = *locale;
    const std::string short_name = full.substr(0, full.find('-'));
    const auto languages = available_languages(folder);
    const auto has = [&](const std::string& code) {
        return std::any_of(languages.begin(), languages.end(), [&](const auto& entry) { return entry.code == code; });
    };
    if (has(full)) return full;
    if (has(short_name)) return short_name;
    return std::nullopt;
}

}  // namespace quorv
