#pragma once

#include "platform/file_dialogs.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file dialogs of every import and export, each opened with a key that names its purpose and
// starts in the folder last used for that key (kept in settings.json under last_dirs). GUI thread.
namespace quorv {

// Stores the folder under the key in last_dirs; a failed save is logged.
void remember_last_dir(const std::string& key, const std::filesystem::path& folder);
// The first that exists of: the remembered folder, Backups for "restore_backup", the Desktop;
// else the Documents folder, or none.
std::optional<std::filesystem::path> last_dir_for(const std::string& key);
// Documents/Brannomark/Backups (not created); none without a Documents folder.
std::optional<std::filesystem::path> backups_dir();

// The filters a key's dialog shows: export_report, import_logo, export_logs, import_workers,
// import_workers_old, export_workers, export_db, import_db, restore_backup, import_firmware.
std::vector<platform::FileFilter> dialog_filters(std::string_view key);

// The chosen file, or none when the user cancels. A chosen file's folder is remembered.
std::optional<std::filesystem::path> pick_open_file(const std::vector<platform::FileFilter>& filters,
                                                    const std::string& key);
std::optional<std::filesystem::path> pick_save_file(const std::string& default_name,
                                                    const std::vector<platform::FileFilter>& filters,
                                                    const std::string& default_extension, const std::string& key);

}  // namespace quorv
