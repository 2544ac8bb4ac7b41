#include "language/language_files.h"

#include "common/folder_listing.h"
#include "common/json_file.h"
#include "common/log.h"
#include "common/text_file.h"
#include "platform/known_folders.h"
#include "platform/unicode_case.h"

#include <system_error>

namespace quorv {
namespace {

using json = nlohmann::json;

bool folder_lists(const std::filesystem::path& folder, const std::string& file_name) {
    for (const auto& file : regular_files(folder))
        if (file.filename() == file_name) return true;
    return false;
}

}  // namespace

std::filesystem::path language_dir() {
    const auto beside = platform::executable_path().parent_path() / "lang";
    std::error_code ec;
    if (!beside.parent_path().empty() && std::filesystem::is_directory(beside, ec)) return beside;
    return "lang";
}

json load_language_file(const std::string& code) { return load_language_file(code, language_dir()); }

json load_language_file(const std::string& code, const std::filesystem::path& folder) {
    const std::string lower = platform::to_lower(code);
    const std::string file_name = lower + ".json";
    const auto file = folder / file_name;
    json value = json::object();
    const TextFile content = folder_lists(folder, file_name) ? read_text_file(file) : TextFile{TextFile::Status::cannot_open, {}, {}};
    if (content.status != TextFile::Status::ok) {
        log::warn("Nie znaleziono pliku językowego: " + file.string());
    } else {
        value = json::parse(content.text, nullptr, false);
        if (value.is_discarded()) {
            log::warn("Nie można sparsować pliku językowego: " + file.string());
            value = json::object();
        }
    }
    if (lower == "pl") return value;
    const auto reference = read_json_file(folder / "pl.json");
    if (!reference || !reference->is_object()) return value;
    if (!value.is_object()) return *reference;
    for (const auto& [key, text] : reference->items())
        if (!value.contains(key)) value[key] = text;
    return value;
}

std::string text_of(const json& value, const std::string& key) {
    if (!value.is_object()) return {};
    const auto it = value.find(key);
    return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> text_list_of(const json& value, const std::string& key) {
    std::vector<std::string> list;
    if (!value.is_object()) return list;
    const auto it = value.find(key);
    if (it == value.end() || !it->is_array()) return list;
    for (const auto& element : *it)
        if (element.is_string()) list.push_back(element.get<std::string>());
    return list;
}

}  // namespace quorv
