/*
 * Loads and saves the settings record as a whole, falling back to defaults on load and reporting
 * an error text on save. Nothing merges changes, so a caller that changes one field loads the
 * record, edits it and saves it back. Saving goes through keep_rejected_settings, because a load
 * that fell back to defaults would otherwise let the next save destroy the refused file.
 */
#include "settings/settings_store.h"

#include "common/log.h"
#include "common/text_file.h"
#include "platform/atomic_file.h"
#include "settings/app_folder.h"
#include "settings/rejected_settings.h"
#include "settings/settings_json.h"

namespace quorv {

std::optional<std::filesystem::path> settings_path() {
    auto folder = app_folder();
    if (!folder) return std::nullopt;
    return *folder / "settings.json";
}

Settings load_settings() {
    const auto file = settings_path();
    return file ? load_settings_from(*file) : default_settings();
}

Settings load_settings_from(const std::filesystem::path& file) {
    const TextFile content = read_text_file(file);
    if (content.status == TextFile::Status::cannot_open) return default_settings();
    if (content.status == TextFile::Status::read_failed) log::error("Błąd odczytu settings.json: " + content.error);
    Settings settings;
    std::string error;
    if (!parse_settings(content.text, settings, error)) {
        log::error("Błąd parsowania settings.json: " + error);
        // One bad value is enough to get here, and then the defaults replace the whole record, not
        // just that field.
        return default_settings();
    }
    return settings;
}

std::optional<std::string> save_settings(const Settings& settings) {
    const auto file = settings_path();
    if (!file) return std::string("Failed to get document directory");
    return save_settings_to(*file, settings);
}

std::optional<std::string> save_settings_to(const std::filesystem::path& file, const Settings& settings) {
    std::string error;
    // Converted first, so a record that cannot be written as JSON fails before any file is
    // touched.
    const auto text = settings_to_json(settings, error);
    if (!text) return error;
    // Must come before the write, which replaces the old bytes; if they cannot be kept, the save
    // stops here.
    if (auto kept = keep_rejected_settings(file); !kept) return kept.error().message;
    if (auto failure = platform::write_file_replacing(file, *text)) return failure->system_text;
    return std::nullopt;
}

std::optional<std::filesystem::path> keep_refused_settings() {
    const auto file = settings_path();
    if (!file) return std::nullopt;
    auto kept = keep_rejected_settings(*file);
    if (!kept) {
        log::error("Błąd zachowania odrzuconego settings.json: " + kept.error().message);
        return std::nullopt;
    }
    // The result holds an optional of its own, which is empty when there was nothing to keep.
    return *kept;
}

}  // namespace quorv
