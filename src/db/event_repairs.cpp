#include "db/event_repairs.h"

#include "common/log.h"
#include "db/run_statement.h"
#include "db/schema.h"

namespace quorv::db {
namespace {

// With both unique indexes in place, as defined, no two equal events can be stored: the deletions would find
// nothing, and on a large table they cost more than all the rest of the opening.
bool unique_indexes_in_place(Database& db) {
    auto select = db.prepare("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name='events' AND name=?1");
    if (!select) return false;
    for (std::size_t i = 0; i < 2; ++i) {
        const IndexSchema& index = event_indexes()[i];
        select->reset();
        if (!select->bind_text(1, index.name)) return false;
        auto row = select->step();
        if (!row || !*row || normalise_schema_sql(select->text(0)) != normalise_schema_sql(index.create_sql))
            return false;
    }
    return true;
}

// Keeps the lowest id of every group of equal events; rows without a marker never count as equal.
void delete_repeated_events(Database& db) {
    if (auto status = db.exec(
            "DELETE FROM events WHERE card_id IS NOT NULL AND event_marker IS NOT NULL AND id NOT IN ("
            "SELECT MIN(id) FROM events WHERE card_id IS NOT NULL AND event_marker IS NOT NULL "
            "GROUP BY card_id, occurred_at, event_type, event_marker);\n"
            "DELETE FROM events WHERE card_id IS NULL AND event_marker IS NOT NULL AND id NOT IN ("
            "SELECT MIN(id) FROM events WHERE card_id IS NULL AND event_marker IS NOT NULL "
            "GROUP BY occurred_at, event_type, event_marker);");
        !status) {
        log::error("Błąd usuwania duplikatów events przed założeniem indeksów: " + status.error().message);
    }
}

}  // namespace

Status dedupe_events_and_index(Database& db) {
    if (!unique_indexes_in_place(db)) delete_repeated_events(db);
    auto status = db.exec(create_event_indexes_batch());
    if (!status) log::error("Błąd tworzenia unikalnych indeksów events: " + status.error().message);
    return status;
}

Status ensure_unique_event_indexes(Database& db) {
    // By name: an index of another form under its name is the opening's to mend, and building would not.
    auto named = query_int64(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'events' "
                                 "AND name IN (?1, ?2)",
                             event_indexes()[0].name, event_indexes()[1].name);
    if (!named) return named.error();
    if (named->value_or(0) == 2) return {};
    log::warn("Brak unikalnych indeksów events — zakładam je przed zapisem zdarzeń");
    return dedupe_events_and_index(db);
}

void delete_events_without_card(Database& db, SafetyCopy& safety_copy) {
    std::int64_t count = 0;
    if (auto select = db.prepare("SELECT COUNT(*) FROM events WHERE card_id IS NULL "
                                 "AND event_type NOT IN ('PowerON', 'Date') AND event_source != 'DELETED'")) {
        if (auto row = select->step(); row && *row) count = select->int64(0);
    }
    if (count == 0) return;
    log::info("Wykryto " + std::to_string(count) + " zdarzeń czasu pracy bez karty — kopia zapasowa i czyszczenie");

    if (!safety_copy.has_folder()) {
        log::error("Nie można ustalić katalogu bazy — pomijam czyszczenie zdarzeń bez karty");
        return;
    }
    auto copy_path = safety_copy.ensure(db);
    if (!copy_path) {
        log::error("Błąd kopii zapasowej przed czyszczeniem — przerywam czyszczenie: " + copy_path.error().message);
        return;
    }
    log::info("Kopia zapasowa przed czyszczeniem: " + copy_path->string());

    if (auto status = db.exec("DELETE FROM events WHERE card_id IS NULL "
                              "AND event_type NOT IN ('PowerON', 'Date') AND event_source != 'DELETED'");
        !status) {
        log::error("Błąd czyszczenia zdarzeń bez karty: " + status.error().message);
        return;
    }
    log::info("Usunięto " + std::to_string(db.changes()) + " zdarzeń czasu pracy bez karty");
}

}  // namespace quorv::db
