/*
 * Builds a private database holding the source's rows plus the kept device rows, ready to be
 * imported. The steps depend on each other: folder, plain copy through a first connection, full
 * opening through a second, device rows last. A failed step returns at once, and the locals then
 * give up what was made so far.
 */
#include "db/kept_devices_copy.h"

#include "common/log.h"
#include "db/chosen_file_check.h"
#include "db/db_import_online.h"
#include "db/open_database.h"

#include <string>
#include <utility>

namespace quorv::db {

namespace fs = std::filesystem;

std::variant<KeptDevicesCopy, ImportFailure> KeptDevicesCopy::make(const fs::path& chosen, Database& source,
                                                                   const fs::path& parent, const fs::path& live_file,
                                                                   const std::vector<DeviceRecord>& kept) {
    auto folder = PrivateFolder::create(parent);
    const auto not_copied = [&](const Error& error) {
        return chosen_not_copied(chosen, parent, error, ImportFailure::Step::kept_devices_copy);
    };
    if (!folder) return not_copied(folder.error());
    const fs::path file = folder->path() / "import.db";
    log::info("Przygotowuję kopię pliku importu z zachowanymi urządzeniami: " + file.string());
    {
        // The block closes this connection before the file is opened again below, and its
        // synchronous setting ends with it, since SQLite keeps that per connection.
        auto copy = Database::open(file);
        if (!copy) return not_copied(copy.error());
        // Nothing waits for the copy to reach the disk: after a crash it is swept away unread.
        (void)copy->exec("PRAGMA synchronous = OFF");
        if (auto failure = copy_database_at_once(source, *copy))
            return not_copied(failure->error);
    }
    // Passing `live_file` keeps the repairs' safety copies out of the private folder, which is
    // removed.
    auto opened = open_database(file, live_file);
    if (!opened) return not_copied(opened.error());
    // From here a failure has its own step: the copy itself was made.
    if (auto saved = save_device(*opened, kept); !saved) {
        log::error("Błąd przywracania danych urządzeń po imporcie: " + saved.error().message);
        return ImportFailure{store_failure(saved.error()), ImportFailure::Step::write_back_devices};
    }
    log::info("Zapisano " + std::to_string(kept.size()) + " zachowanych urządzeń w kopii pliku importu");
    return KeptDevicesCopy(std::move(*folder), std::move(*opened));
}

}  // namespace quorv::db
