#include "db/prepared_copy.h"

#include "common/log.h"
#include "db/chosen_file_check.h"
#include "db/db_import_online.h"
#include "db/safety_copy.h"
#include "db/schema.h"
#include "db/table_rebuild.h"
#include "db/unfinished_cards_rebuild.h"

#include <string>
#include <utility>

namespace quorv::db {

namespace fs = std::filesystem;
using Step = ImportFailure::Step;

namespace {

// The rebuild finished in the copy, or why not: its own copy not written, or the finish failed.
std::optional<ImportFailure> finish_rebuild_in(Database& copy, SafetyCopy& safety_copy) {
    auto unfinished = finish_cards_rebuild(copy, safety_copy);
    if (!unfinished) return std::nullopt;
    if (unfinished->copy_folder)
        return ImportFailure{store_failure(unfinished->error), Step::rebuild_copy, unfinished->copy_folder->string()};
    return ImportFailure{store_failure(unfinished->error), Step::rebuild_unfinished};
}

// The recorders written into the copy, over its `devices` in their current form.
Status write_devices(Database& copy, SafetyCopy& safety_copy, const std::vector<DeviceRecord>& kept) {
    const TableSchema& devices = *find_canonical_table("devices");
    if (auto made = copy.exec(std::string(devices.create_sql)); !made) return made;
    rebuild_table(copy, devices.name, devices.create_sql, devices.columns, safety_copy);
    auto transaction = Transaction::begin(copy);
    if (!transaction) return transaction.error();
    if (auto saved = save_device(copy, kept); !saved) return saved;
    return transaction->commit();
}

}  // namespace

std::variant<PreparedCopy, ImportFailure> PreparedCopy::make(const fs::path& chosen, Database& source,
                                                             const fs::path& live_file,
                                                             const std::optional<std::vector<DeviceRecord>>& kept) {
    const fs::path parent = live_file.parent_path();
    const auto not_copied = [&](const Error& error) {
        return chosen_not_copied(chosen, parent, error, kept ? Step::kept_devices_copy : Step::rebuild_copy);
    };
    auto folder = PrivateFolder::create(parent);
    if (!folder) return not_copied(folder.error());
    const fs::path file = folder->path() / "import.db";
    log::info(std::string(kept ? "Przygotowuję kopię pliku importu z zachowanymi urządzeniami: "
                               : "Przygotowuję kopię pliku importu do dokończenia przebudowy tabeli cards: ") +
              file.string());
    auto copy = Database::open(file);
    if (!copy) return not_copied(copy.error());
    // Nothing waits for the copy to reach the disk: after a crash it is swept away unread.
    (void)copy->exec("PRAGMA synchronous = OFF");
    if (auto failure = copy_database_at_once(source, *copy)) return not_copied(failure->error);
    // The copy takes the source's journal mode along in its header; its changes are journalled in
    // rollback mode, as their room was counted.
    if (auto mode = copy->exec("PRAGMA journal_mode = DELETE"); !mode) return not_copied(mode.error());

    // The chosen file stands as it was: the repairs of its copy need no copy of their own.
    SafetyCopy safety_copy = SafetyCopy::standing(chosen);
    if (auto failure = finish_rebuild_in(*copy, safety_copy)) return std::move(*failure);
    if (kept) {
        if (auto saved = write_devices(*copy, safety_copy, *kept); !saved) {
            log::error("Błąd przywracania danych urządzeń po imporcie: " + saved.error().message);
            return ImportFailure{store_failure(saved.error()), Step::write_back_devices};
        }
        log::info("Zapisano " + std::to_string(kept->size()) + " zachowanych urządzeń w kopii pliku importu");
    }
    return PreparedCopy(std::move(*folder), std::move(*copy));
}

}  // namespace quorv::db
