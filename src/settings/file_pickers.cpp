/*
 * Wraps the platform's open and save dialogs so that they start in a folder remembered per key. A
 * pick asks last_dir_for for the start folder, shows the dialog, then passes the result to
 * remember_parent, which stores the parent folder through the settings file. The state shared
 * between calls is that file's last_dirs map, read afresh for both the lookup and the update.
 */
#include "settings/file_pickers.h"

#include "common/log.h"
#include "common/utf8.h"
#include "platform/known_folders.h"
#include "settings/app_folder.h"
#include "settings/settings_store.h"

#include <map>
#include <system_error>
#include <vector>

namespace quorv {
namespace {

// A cancelled dialog, or a bare file name without a parent, leaves the remembered folder as it
// was.
void remember_parent(const std::optional<std::filesystem::path>& chosen, const std::string& key) {
    if (chosen && chosen->has_parent_path()) remember_last_dir(key, chosen->parent_path());
}

}  // namespace

// Loads the whole record, changes one entry and saves it all, so the other settings keep their
// stored values.
void remember_last_dir(const std::string& key, const std::filesystem::path& folder) {
    Settings settings = load_settings();
    // settings_to_json refuses text that is not valid UTF-8, so an unconverted folder name could
    // make the whole save fail.
    settings.last_dirs[key] = to_valid_utf8(folder.string());
    if (const auto error = save_settings(settings))
        log::error("Błąd zapisu ostatnio używanego katalogu (" + key + "): " + *error);
}

// Candidates are listed in order of preference and the first existing directory wins; an empty
// optional in the list is passed over.
std::optional<std::filesystem::path> last_dir_for(const std::string& key) {
    const Settings settings = load_settings();
    std::vector<std::optional<std::filesystem::path>> candidates;
    if (const auto found = settings.last_dirs.find(key); found != settings.last_dirs.end())
        candidates.emplace_back(std::filesystem::path(found->second));
    if (key == "restore_backup") candidates.push_back(backups_dir());
    candidates.push_back(platform::desktop_folder());
    for (const auto& folder : candidates) {
        // With an error code, is_directory reports a failure as false instead of throwing, so an
        // unreachable folder just leads to the next candidate.
        std::error_code ec;
        if (folder && std::filesystem::is_directory(*folder, ec)) return folder;
    }
    // A folder that is gone would start the dialog among the program's own files.
    return platform::documents_folder();
}

std::optional<std::filesystem::path> backups_dir() {
    const auto folder = app_folder();
    if (!folder) return std::nullopt;
    return *folder / "Backups";
}

std::vector<platform::FileFilter> dialog_filters(std::string_view key) {
    static const platform::FileFilter database{"Baza danych", {"db"}};
    static const platform::FileFilter csv{"Plik Oddzielany przecinkami", {"csv"}};
    // Built once, on the first call. The keys are views of string literals, which last as long as
    // the program.
    static const std::map<std::string_view, std::vector<platform::FileFilter>> filters{
        {"export_report", {{"Arkusz kalkulacyjny Excel", {"xlsx"}}, {"Dokument PDF", {"pdf"}}, {"Plik CSV", {"csv"}}}},
        {"import_logo", {{"Obrazy", {"png", "jpg", "jpeg"}}}},
        {"export_logs", {{"Plik logów", {"log"}}}},
        {"import_workers", {csv}},
        {"import_workers_old", {{"Plik danych pracowników", {"txt"}}}},
        {"export_workers", {csv}},
        {"export_db", {database}},
        {"import_db", {database}},
        {"restore_backup", {database}},
        {"import_firmware", {{"Firmware", {"bin"}}}},
    };
    const auto found = filters.find(key);
    // An unknown key gives an empty list, not an error.
    return found == filters.end() ? std::vector<platform::FileFilter>{} : found->second;
}

std::optional<std::filesystem::path> pick_open_file(const std::vector<platform::FileFilter>& filters,
                                                    const std::string& key) {
    auto chosen = platform::file_dialogs().open_file({filters, last_dir_for(key)});
    remember_parent(chosen, key);
    return chosen;
}

std::optional<std::filesystem::path> pick_save_file(const std::string& default_name,
                                                    const std::vector<platform::FileFilter>& filters,
                                                    const std::string& default_extension, const std::string& key) {
    // The start folder is looked up before the dialog opens; the new one is stored after it
    // closes.
    auto chosen = platform::file_dialogs().save_file({default_name, filters, default_extension, last_dir_for(key)});
    remember_parent(chosen, key);
    return chosen;
}

}  // namespace quorv
