/*
 * Opens a database file and takes it through a fixed series of repairs on one connection, replaced
 * midway if the schema text was rewritten. The repairs that may need a safety copy share a single
 * `SafetyCopy` object.
 */
#include "db/open_database.h"

#include "common/log.h"
#include "db/cards_old_repair.h"
#include "db/event_repairs.h"
#include "db/safety_copy.h"
#include "db/schema.h"
#include "db/table_rebuild.h"

namespace quorv::db {

Result<Database> open_connection(const std::filesystem::path& file) {
    auto db = Database::open(file);
    if (!db) {
        log::error("Błąd otwarcia bazy danych quorv.db: " + db.error().message);
        Error error = db.error();
        error.message = "Failed to open database: " + error.message;
        return error;
    }
    // SQLite keeps this setting per connection, so every reopening has to come through here too. A
    // failure is logged and the connection still returned.
    if (auto status = db->exec("PRAGMA foreign_keys = ON"); !status)
        log::error("Błąd ustawienia foreign_keys: " + status.error().message);
    return db;
}

Opening open_and_repair(const std::filesystem::path& file, const std::filesystem::path& copies_beside) {
    auto db = open_connection(file);
    if (!db) return Opening{.error = db.error()};

    // The lookup is dereferenced unchecked, so each name listed must have a canonical table.
    for (const char* name : {"workers", "cards", "devices", "events"}) {
        if (auto status = db->exec(std::string(find_canonical_table(name)->create_sql)); !status)
            log::error(std::string("Błąd inicjalizacji tabeli ") + name + ": " + status.error().message);
    }

    SafetyCopy safety_copy(copies_beside.empty() ? file : copies_beside);
    // The initializers run in the order written, so the error is copied before `unfinished` is
    // moved from.
    if (auto unfinished = finish_cards_rebuild(*db, safety_copy))
        return Opening{.error = unfinished->error, .unfinished_rebuild = std::move(unfinished)};
    add_missing_columns(*db, safety_copy);
    if (fix_cards_old_references(*db)) {
        // The rewritten schema takes effect only on a new connection.
        db = open_connection(file);
        if (!db) return Opening{.error = db.error()};
    }
    std::optional<Error> indexes_not_built;
    // The failure is kept beside the connection rather than ending the opening, so a caller can
    // tell a usable file without its indexes.
    if (auto indexed = dedupe_events_and_index(*db); !indexed) indexes_not_built = indexed.error();
    delete_events_without_card(*db, safety_copy);
    return Opening{.db = std::move(*db), .indexes_not_built = std::move(indexes_not_built)};
}

// Callers that need `unfinished_rebuild` or `indexes_not_built` must call open_and_repair, as both
// are dropped here.
Result<Database> open_database(const std::filesystem::path& file, const std::filesystem::path& copies_beside) {
    Opening opening = open_and_repair(file, copies_beside);
    if (!opening.db) return opening.error;
    return std::move(*opening.db);
}

}  // namespace quorv::db
