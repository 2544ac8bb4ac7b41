#include "db/db_import.h"

#include "common/log.h"
#include "db/backup_files.h"
#include "db/db_import_online.h"
#include "db/device_rows.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "db/snapshot_push.h"

#include <cstdint>
#include <optional>

namespace quorv::db {

namespace fs = std::filesystem;

namespace {

Status show_failure(DbWorkerState& state, std::string text) { return posted(state.ui->import_db_failed(std::move(text))); }

std::int32_t count_of(std::size_t size) { return static_cast<std::int32_t>(size); }

// The reopened live database in place of the state's connection; on failure the worker cannot go on.
Status reopen_live(DbWorkerState& state, const fs::path& live_file) {
    auto reopened = open_database(live_file);
    if (!reopened) {
        state.stop_requested = true;
        return reopened.error();
    }
    state.conn = std::move(*reopened);
    return {};
}

// After a failed copy: the live file back from the safety copy, then opened again.
Status restore_live(DbWorkerState& state, const fs::path& live_file, bool made_safety_copy,
                    const fs::path& safety_copy) {
    auto placeholder = Database::open_in_memory();
    if (!placeholder) return placeholder.error();
    state.conn = std::move(*placeholder);  // closes the live file
    if (made_safety_copy) {
        std::error_code error;
        fs::copy_file(safety_copy, live_file, fs::copy_options::overwrite_existing, error);
        if (error)
            log::error("Błąd przywracania kopii zapasowej po nieudanym imporcie: " + error.message());
        else
            log::info("Przywrócono starą bazę danych po nieudanym imporcie");
    }
    return reopen_live(state, live_file);
}

// The kept recorders written back, then the recorder rows posted.
void restore_devices(DbWorkerState& state, const std::optional<std::vector<DeviceRecord>>& kept) {
    if (kept) {
        if (auto saved = save_device(state.conn, *kept); !saved)
            log::error("Błąd przywracania danych urządzeń po imporcie: " + saved.error().message);
        else
            log::info("Przywrócono " + std::to_string(kept->size()) + " urządzeń po imporcie");
    }
    auto rows = load_devices(state.conn);
    if (!rows)
        log::error("Błąd odczytu urządzeń po imporcie: " + rows.error().message);
    else
        (void)push_devices(*state.ui, std::move(*rows));
}

}  // namespace

Status import_database(DbWorkerState& state, const fs::path& chosen, bool keep_devices) {
    const fs::path live_file = state.documents.empty() ? fs::path{} : database_path(state.documents);
    if (same_file(chosen, live_file)) {
        log::error("Odrzucono import: wybrany plik to żywa baza danych (" + chosen.string() + ")");
        return show_failure(state, "Nie można zaimportować bazy do samej siebie — wybierz inny plik.");
    }

    std::optional<std::vector<DeviceRecord>> kept;
    if (keep_devices) {
        auto devices = list_devices_full(state.conn);
        if (devices) {
            log::info("Zachowuję " + std::to_string(devices->size()) + " urządzeń przed importem");
            kept = std::move(*devices);
        } else {
            log::error("Błąd odczytu urządzeń przed importem: " + devices.error().message);
            kept.emplace();
        }
    }

    if (state.documents.empty()) {
        log::error("Błąd odczytu katalogu Dokumenty");
        return show_failure(state, "Błąd odczytu katalogu Dokumenty");
    }
    const fs::path folder = backups_folder(state.documents);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        log::error("Błąd tworzenia katalogu kopii zapasowych " + folder.string() + ": " + error.message());
        return show_failure(state, error.message());
    }

    const fs::path safety_copy = import_safety_copy_path(state.documents);
    if (fs::exists(safety_copy, error) && !fs::remove(safety_copy, error))
        log::error("Błąd usuwania starej kopii zapasowej przed importem " + safety_copy.string() + ": " +
                   error.message());
    bool made_safety_copy = false;
    if (auto failure = vacuum_into(state.conn, safety_copy)) {
        if (!failure->prepared) {
            log::error("Błąd przygotowania zapytania VACUUM: " + failure->message);
            return show_failure(state, failure->message);
        }
        log::error("Błąd tworzenia kopii zapasowej przed importem: " + failure->message);
    } else {
        made_safety_copy = true;
    }

    // Opening a missing file would create an empty database and import it over the live data.
    auto source = fs::is_regular_file(chosen, error) ? Database::open(chosen)
                                                    : Result<Database>(Error{"plik nie istnieje"});
    if (!source) {
        log::error("Błąd otwarcia pliku importu " + chosen.string() + ": " + source.error().message);
        return show_failure(state, source.error().message);
    }
    log::info("Starting database import from " + chosen.string());

    if (auto failure = copy_database_online(*source, state.conn)) {
        if (!failure->started) {
            log::error("Błąd inicjalizacji importu bazy danych: " + failure->message);
            return show_failure(state, failure->message);
        }
        log::error("Błąd importu bazy danych: " + failure->message);
        if (auto restored = restore_live(state, live_file, made_safety_copy, safety_copy); !restored) return restored;
        return show_failure(state, failure->message);
    }

    log::info("Database import completed successfully from " + chosen.string());
    if (auto reopened = reopen_live(state, live_file); !reopened) return reopened;
    restore_devices(state, kept);

    if (auto lists = reload_snapshot(state.conn)) {
        state.workers = std::move(lists->workers);
        state.cards = std::move(lists->cards);
        state.events = std::move(lists->events);
    } else {
        log::error("Błąd odczytu bazy danych po imporcie: " + lists.error().message);
    }
    if (!state.ui->import_db_done(count_of(state.workers.size()), count_of(state.cards.size()),
                                  count_of(state.events.size())))
        log::error("Błąd pokazania popupu zakończenia importu (import już się powiódł): " +
                   posted(false).error().message);
    return {};
}

}  // namespace quorv::db
