/*
 * Sweeps leftover temporary files and folders and logs what the sweep reports. Failures come back
 * as lists beside the removals, so they become warnings and start-up goes on.
 */
#include "app/leftover_files.h"

#include "common/log.h"
#include "db/backup_files.h"
#include "platform/temporary_files.h"

namespace quorv::app {

void remove_leftover_temporary_files(const std::filesystem::path& app_folder, std::filesystem::file_time_type started) {
    // The Backups folder is looked up from the parent: for app folder "docs/app", backups_folder
    // is given "docs".
    for (const auto& folder : {app_folder, backups_folder(app_folder.parent_path())}) {
        const auto sweep = platform::remove_temporary_files(folder, started);
        for (const auto& file : sweep.removed) log::info("Usunięto pozostawiony plik tymczasowy: " + file.string());
        for (const auto& path : sweep.removed_folders)
            log::info("Usunięto pozostawiony katalog tymczasowy: " + path.string());
        for (const auto& [file, error] : sweep.failed)
            log::warn("Nie udało się usunąć pozostawionego pliku tymczasowego " + file.string() + ": " + error);
        for (const auto& [path, error] : sweep.failed_folders)
            log::warn("Nie udało się usunąć pozostawionego katalogu tymczasowego " + path.string() + ": " + error);
    }
}

}  // namespace quorv::app
