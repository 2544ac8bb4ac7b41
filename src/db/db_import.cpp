#include "db/db_import.h"

#include "common/log.h"
#include "db/backup.h"
#include "db/backup_files.h"
#include "db/chosen_file_check.h"
#include "db/db_import_online.h"
#include "db/device_rows.h"
#include "db/held_devices.h"
#include "db/import_room.h"
#include "db/open_database.h"
#include "db/prepared_copy.h"
#include "db/replaced_lists.h"
#include "db/rolled_back_copy.h"
#include "db/run_statement.h"
#include "db/schema.h"
#include "db/snapshot_push.h"
#include "db/store_failure.h"
#include "db/unfinished_cards_rebuild.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <variant>

namespace quorv::db {

namespace fs = std::filesystem;
using Step = ImportFailure::Step;

namespace {

Status show_failure(DbWorkerState& state, ImportFailure failure) {
    return posted(state.ui->import_db_failed(std::move(failure)));
}

// A failure told by its text alone.
ImportFailure told(std::string text) { return ImportFailure{StoreFailure{false, std::move(text)}}; }
// A failure of the database, told as held by another program when it is.
ImportFailure told(const Error& error) { return ImportFailure{store_failure(error)}; }
// The failure of a step after which the database is as it was, told so.
ImportFailure unchanged(ImportFailure failure) {
    failure.unchanged = true;
    return failure;
}

std::int32_t count_of(std::size_t size) { return static_cast<std::int32_t>(size); }

// The connection's journal mode ("delete", "wal", ...); nothing when it cannot be read.
using JournalMode = std::optional<std::string>;
JournalMode journal_mode_of(Database& conn) {
    auto mode = conn.prepare("PRAGMA journal_mode");
    if (!mode) return std::nullopt;
    auto row = mode->step();
    if (!row || !*row) return std::nullopt;
    return mode->text(0);
}

// Sets the connection's journal mode; the error, or the mode it stayed in, when it does not take.
Status set_journal_mode(Database& conn, const std::string& mode) {
    auto set = conn.prepare("PRAGMA journal_mode = " + mode);
    if (!set) return set.error();
    auto row = set->step();
    if (!row) return row.error();
    if (!*row || set->text(0) != mode) return Error{"tryb pozostał " + journal_mode_of(conn).value_or("nieznany")};
    return {};
}

// The import runs in rollback mode, which its room is counted for: in WAL mode the copy and the
// opening after it would pass every page through the -wal besides.
constexpr const char* kImportJournalMode = "delete";

// Puts the live database back in the journal mode it had before the import.
void keep_journal_mode(Database& conn, const JournalMode& before) {
    if (!before) return;
    const JournalMode now = journal_mode_of(conn);
    if (now == before) return;
    if (auto set = set_journal_mode(conn, *before); !set) {
        log::error("Błąd przywracania trybu dziennika bazy danych " + *before + ": " + set.error().message);
        return;
    }
    log::info("Przywrócono tryb dziennika bazy danych " + *before + " (był " + now.value_or("nieznany") + ")");
}

// The database in the import's journal mode where it is in WAL mode (`when` the import switches it,
// for the log); the error, logged, when it stays in WAL mode.
Status to_import_journal_mode(Database& conn, const std::string& when) {
    if (journal_mode_of(conn) != "wal") return {};
    auto set = set_journal_mode(conn, kImportJournalMode);
    if (!set)
        log::error(std::string("Błąd przełączenia bazy danych w tryb dziennika ") + kImportJournalMode + " " + when +
                   ": " + set.error().message);
    return set;
}

// The reopened live database in place of the state's connection, its unique event indexes built
// unless the error says why not; on failure to open it, the worker cannot go on. The copy brings the
// chosen file's journal mode along in its header: the file goes back to rollback mode before the
// opening's repairs run on it (an opening that then fails tells why).
Result<std::optional<Error>> reopen_live(DbWorkerState& state, const fs::path& live_file) {
    if (auto conn = Database::open(live_file)) (void)to_import_journal_mode(*conn, "po imporcie");
    Opening reopened = open_and_repair(live_file);
    if (!reopened.db) {
        state.stop_requested = true;
        return reopened.error;
    }
    state.conn = std::move(*reopened.db);
    return std::move(reopened.indexes_not_built);
}

// The live file back from this run's safety copy, then opened again. True when the copy went back;
// an error only when the worker has no database left to go on with.
Result<bool> restore_live(DbWorkerState& state, const fs::path& live_file, const fs::path& safety_copy) {
    auto placeholder = Database::open_in_memory();
    if (!placeholder) return placeholder.error();
    state.conn = std::move(*placeholder);  // closes the live file
    const Status copied = copy_file_replacing(safety_copy, live_file);
    if (!copied)
        log::error("Błąd przywracania kopii zapasowej po nieudanym imporcie: " + copied.error().message);
    else
        log::info("Przywrócono starą bazę danych po nieudanym imporcie");
    if (auto reopened = reopen_live(state, live_file); !reopened) return reopened.error();
    return copied.ok();
}

// The table's row count after the import, for the done popup when the lists could not be reloaded.
std::int32_t count_rows(Database& conn, std::string_view count_sql, std::size_t fallback) {
    auto count = query_int64(conn, count_sql);
    return count && *count ? static_cast<std::int32_t>(**count) : count_of(fallback);
}

// The recorder rows the imported database holds, posted to the devices view.
void show_devices(DbWorkerState& state) {
    auto rows = read_devices(state);
    if (!rows)
        log::error("Błąd odczytu urządzeń po imporcie: " + rows.error().message);
    else
        (void)push_devices(*state.ui, std::move(*rows));
}

using KeptDevices = std::optional<std::vector<DeviceRecord>>;

// The recorders to bring back after the import: none without the flag; the error when they cannot
// be read, as the import would lose them.
Result<KeptDevices> devices_to_keep(DbWorkerState& state, bool keep_devices) {
    if (!keep_devices) return KeptDevices{};
    auto devices = list_devices_full(state.conn);
    if (!devices) {
        log::error("Błąd odczytu urządzeń przed importem: " + devices.error().message);
        return devices.error();
    }
    log::info("Zachowuję " + std::to_string(devices->size()) + " urządzeń przed importem");
    return KeptDevices{std::move(*devices)};
}

// Choosing the safety copy undoes the last import; as it is about to be replaced by a new safety
// copy, the import reads a copy of what the check read (the safety copy, or its rolled-back copy).
Result<PendingFile> copy_of_safety_copy(const fs::path& safety_copy, const fs::path& checked) {
    auto pending = PendingFile::create_beside(safety_copy);
    if (!pending) return pending.error();
    if (auto copied = pending->copy_from(checked); !copied) return Error{copied.error().message};
    return pending;
}

// An import of the safety copy that left the database as it was puts the copy it read back in
// place of the new safety copy, so that it can be chosen again.
void put_back(std::optional<PendingFile>& copy_of_chosen) {
    if (!copy_of_chosen) return;
    if (auto put = copy_of_chosen->publish(true); !put)
        log::error("Błąd przywracania wybranej kopii zapasowej po nieudanym imporcie: " + put.error().message);
}

// Replaces Backups/temp_import.db by a copy of the live database, written under a temporary name
// and then renamed, with the live file's rights. The older copy goes only once the new one is
// written, so an import that stops here leaves both files as they were. Nothing when the copy is
// made; otherwise the failure that ends the import.
std::optional<ImportFailure> make_safety_copy(DbWorkerState& state, const fs::path& safety_copy) {
    const auto not_made = [&safety_copy](const Error& error) {
        log::error("Błąd tworzenia kopii zapasowej przed importem: " + error.message + " (kopia " +
                   safety_copy.string() + ", z której import przywraca bazę, jeśli się nie powiedzie)");
        return ImportFailure{store_failure(error), Step::safety_copy, safety_copy.parent_path().string()};
    };
    auto pending = PendingFile::create_beside(safety_copy);
    if (!pending) return not_made(pending.error());
    if (auto failure = vacuum_into(state.conn, pending->path())) {
        if (failure->prepared) return not_made(failure->error);
        log::error("Błąd przygotowania zapytania VACUUM: " + failure->error.message);
        return told(failure->error);
    }
    // A journal another program left beside the older copy would be rolled back into the new one.
    for (const fs::path& old : {safety_copy, fs::path(safety_copy.string() + "-journal")}) {
        std::error_code error;
        if (fs::exists(old, error) && !fs::remove(old, error))
            log::error("Błąd usuwania starej kopii zapasowej przed importem " + old.string() + ": " + error.message());
    }
    if (auto published = pending->publish_copy_of(database_file(state.conn)); !published)
        return not_made(published.error());
    return std::nullopt;
}

// Documents/Brannomark/Backups, made with every missing parent for the copy of `step`; otherwise the
// failure, logged.
std::optional<ImportFailure> make_backups_folder(const fs::path& documents, Step step) {
    if (documents.empty()) {
        log::error("Błąd odczytu katalogu Dokumenty");
        return told("Błąd odczytu katalogu Dokumenty");
    }
    const fs::path folder = backups_folder(documents);
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error) return std::nullopt;
    log::error("Błąd tworzenia katalogu kopii zapasowych " + folder.string() + ": " + error.message());
    return ImportFailure{store_failure(Error{error.message(), error.value()}), step, folder.string()};
}

// The file the import reads: the chosen file once the check lets it through, or, where its journal
// holds a write its program never finished, a copy in Backups with that write rolled back, kept in
// `rolled_back` and checked in turn. Otherwise the refusal, logged.
std::variant<fs::path, ImportFailure> file_to_import(const fs::path& documents, const fs::path& chosen,
                                                     std::optional<RolledBackCopy>& rolled_back) {
    auto checked = check_chosen_file(chosen);
    if (auto* refusal = std::get_if<ImportFailure>(&checked)) return std::move(*refusal);
    if (std::get<ChosenFile>(checked) == ChosenFile::sound) return chosen;
    if (auto failure = make_backups_folder(documents, Step::private_copy)) return std::move(*failure);
    auto copy = RolledBackCopy::make(chosen, backups_folder(documents));
    if (auto* failure = std::get_if<ImportFailure>(&copy)) return std::move(*failure);
    rolled_back.emplace(std::move(std::get<RolledBackCopy>(copy)));
    if (auto refusal = check_rolled_back_copy(chosen, rolled_back->file())) return std::move(*refusal);
    return rolled_back->file();
}

// The file the import reads, opened only to read: a read-write connection would merge a -wal beside
// it into it when it closes. Otherwise the failure, logged.
std::variant<Database, ImportFailure> open_to_import(const fs::path& chosen, const fs::path& file) {
    std::error_code error;
    auto source = fs::is_regular_file(file, error) ? Database::open_read_only(file)
                                                   : Result<Database>(Error{"plik nie istnieje"});
    if (!source) return chosen_not_opened(chosen, source.error());
    return std::move(*source);
}

// Reloads the lists and posts them, then the done popup with what the database now holds and what
// the import could not finish in it: the user interface has the imported lists before it shows the
// import's end.
void show_done(DbWorkerState& state, std::optional<ImportUnfinished> unfinished) {
    std::int32_t workers = 0, tags = 0, events = 0;
    if (auto reloaded = reload_lists(state)) {
        refresh_names(state);
        (void)push_snapshot(state);
        workers = count_of(state.workers.size());
        tags = count_of(state.cards.size());
        events = count_of(state.events->size());
    } else {
        log::error("Błąd odczytu bazy danych po imporcie: " + reloaded.error().message);
        workers = count_rows(state.conn, "SELECT COUNT(*) FROM workers", state.workers.size());
        tags = count_rows(state.conn, "SELECT COUNT(*) FROM cards", state.cards.size());
        events = count_rows(state.conn, "SELECT COUNT(*) FROM events", state.events->size());
    }
    if (!state.ui->import_db_done(workers, tags, events, std::move(unfinished)))
        log::error("Błąd pokazania popupu zakończenia importu (import już się powiódł): " +
                   posted(false).error().message);
}

// What the file to import asks of the import before its copy, read in one read of a connection of
// its own, closed again before anything is written (the chosen file may be the safety copy the
// import replaces): whether an unfinished rebuild of `cards` must be finished in a private copy
// first, and the sizes of the import. A file that cannot be read now (another program took it since
// its check) is refused, logged, not read as one that needs nothing.
struct FileToImport {
    bool unfinished_rebuild = false;
    ImportSizes sizes;
};
std::variant<FileToImport, ImportFailure> read_file_to_import(const fs::path& chosen, const fs::path& checked,
                                                              const fs::path& live_file, const fs::path& safety_copy) {
    auto source = open_to_import(chosen, checked);
    if (auto* failure = std::get_if<ImportFailure>(&source)) return std::move(*failure);
    Database& db = std::get<Database>(source);
    auto reading = Transaction::begin(db);
    if (!reading) return chosen_not_read(chosen, reading.error());
    auto unfinished = has_unfinished_cards_rebuild(db);
    if (!unfinished) return chosen_not_read(chosen, unfinished.error());
    return FileToImport{*unfinished, import_sizes(live_file, db, safety_copy)};
}

Status run_import(DbWorkerState& state, const fs::path& chosen, bool keep_devices, bool backup_first) {
    const fs::path live_file = state.documents.empty() ? fs::path{} : database_path(state.documents);
    if (same_file(chosen, live_file)) {
        log::error("Odrzucono import: wybrany plik to żywa baza danych (" + chosen.string() + ")");
        return show_failure(state, ImportFailure{{}, Step::chosen_is_live});
    }
    // A file that is not one of the program's databases would replace every worker, tag and event.
    std::optional<RolledBackCopy> rolled_back;  // removed on every way out, after `source` is closed
    auto to_import = file_to_import(state.documents, chosen, rolled_back);
    if (auto* refusal = std::get_if<ImportFailure>(&to_import)) return show_failure(state, std::move(*refusal));
    // Recorders to keep that could not be read would be lost: nothing is replaced without them.
    const auto kept = devices_to_keep(state, keep_devices);
    if (!kept) return show_failure(state, ImportFailure{store_failure(kept.error()), Step::read_devices});

    const fs::path safety_copy = import_safety_copy_path(state.documents);
    const fs::path& checked = std::get<fs::path>(to_import);
    auto read = read_file_to_import(chosen, checked, live_file, safety_copy);
    if (auto* failure = std::get_if<ImportFailure>(&read)) return show_failure(state, std::move(*failure));
    const FileToImport& file = std::get<FileToImport>(read);
    // An import the disks have no room for is refused before it writes anything.
    const ImportWay way{.backup_first = backup_first, .keeps_devices = kept->has_value(),
                        .finishes_cards_rebuild = file.unfinished_rebuild,
                        .copies_safety_copy = same_file(chosen, safety_copy)};
    if (auto failure = import_room_short(file.sizes, way, backups_folder(state.documents), live_file.parent_path()))
        return show_failure(state, std::move(*failure));
    if (auto set = to_import_journal_mode(state.conn, "przed importem"); !set)
        return show_failure(state, unchanged(told(set.error())));
    if (auto failure = make_backups_folder(state.documents, backup_first ? Step::backup : Step::safety_copy))
        return show_failure(state, std::move(*failure));

    // The backup the user asked for comes before anything is replaced; without it nothing is.
    if (backup_first) {
        if (auto failed = create_backup(state.conn, state.documents, "przed importem", std::chrono::system_clock::now()))
            return show_failure(state, ImportFailure{store_failure(*failed), Step::backup});
    }

    std::optional<PendingFile> copy_of_chosen;
    if (way.copies_safety_copy) {
        auto copied = copy_of_safety_copy(safety_copy, checked);
        if (!copied) return show_failure(state, chosen_not_opened(chosen, copied.error()));
        copy_of_chosen.emplace(std::move(*copied));
    }
    const fs::path source_file = copy_of_chosen ? copy_of_chosen->path() : checked;
    // The recorders to keep and the rebuild to finish go into a private copy of the file to import,
    // which then replaces the live data: a copy that cannot be made or finished, or refuses the
    // recorders, leaves everything as it was.
    std::optional<PreparedCopy> prepared;  // removed once the copy into the live database has read it
    if (*kept || file.unfinished_rebuild) {
        auto source = open_to_import(chosen, source_file);
        if (auto* failure = std::get_if<ImportFailure>(&source)) return show_failure(state, std::move(*failure));
        auto made = PreparedCopy::make(chosen, std::get<Database>(source), live_file, *kept);
        if (auto* failure = std::get_if<ImportFailure>(&made)) return show_failure(state, std::move(*failure));
        prepared.emplace(std::move(std::get<PreparedCopy>(made)));
    }

    // Without the copy a failed import could not be undone: the live database is left alone.
    if (auto not_made = make_safety_copy(state, safety_copy)) return show_failure(state, std::move(*not_made));

    std::optional<Database> opened;
    if (!prepared) {
        auto source = open_to_import(chosen, source_file);
        if (auto* failure = std::get_if<ImportFailure>(&source)) {
            put_back(copy_of_chosen);
            return show_failure(state, std::move(*failure));
        }
        opened.emplace(std::move(std::get<Database>(source)));
    }
    Database& source = prepared ? prepared->database() : *opened;
    log::info("Starting database import from " + chosen.string());

    const auto progress = [&state](int percent) { (void)state.ui->import_db_progress(percent); };
    const auto failure = copy_database_online(source, state.conn, progress);
    // Once the copy has begun, what the lists showed before names rows of data that is gone.
    if (!failure || failure->started) note_data_replaced(state);
    // Read no more: a private copy goes before the live database is opened again, its pages never
    // needing to reach the disk.
    opened.reset();
    prepared.reset();
    if (failure) {
        if (!failure->started) {
            log::error("Błąd inicjalizacji importu bazy danych: " + failure->error.message);
            put_back(copy_of_chosen);
            return show_failure(state, unchanged(told(failure->error)));
        }
        log::error("Błąd importu bazy danych: " + failure->error.message);
        auto restored = restore_live(state, live_file, safety_copy);
        if (!restored) return restored.error();
        if (!*restored) return show_failure(state, told(failure->error));
        put_back(copy_of_chosen);
        if (is_damage(failure->error.library_code))
            return show_failure(state, ImportFailure{StoreFailure{false, failure->error.message}, Step::chosen_damaged});
        return show_failure(state, unchanged(told(failure->error)));
    }

    log::info("Database import completed successfully from " + chosen.string());
    if (*kept) log::info("Przywrócono " + std::to_string((*kept)->size()) + " urządzeń po imporcie");
    auto reopened = reopen_live(state, live_file);
    if (!reopened) return reopened.error();
    show_devices(state);
    std::optional<ImportUnfinished> unfinished;
    if (*reopened) {
        log::error("Import bazy danych niedokończony: brak unikalnych indeksów events: " + (*reopened)->message);
        unfinished = ImportUnfinished{store_failure(**reopened), live_file.parent_path().string()};
    }
    show_done(state, std::move(unfinished));
    return {};
}

}  // namespace

Status import_database(DbWorkerState& state, const fs::path& chosen, bool keep_devices, bool backup_first) {
    const JournalMode own_mode = journal_mode_of(state.conn);
    auto imported = run_import(state, chosen, keep_devices, backup_first);
    // Whatever became of the import, the live database is back in its own journal mode.
    if (!state.stop_requested) keep_journal_mode(state.conn, own_mode);
    // The window waits for the import's result: one that leaves no database to go on with is told too.
    if (!imported) (void)state.ui->import_db_failed(told(imported.error()));
    return imported;
}

}  // namespace quorv::db
