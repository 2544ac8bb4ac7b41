#include "db/unfinished_cards_rebuild.h"

#include "common/log.h"
#include "db/backup_files.h"
#include "db/run_statement.h"
#include "db/sql_identifiers.h"
#include "db/table_rebuild.h"
#include "platform/write_access.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quorv::db {
namespace {

// What became of the old table's rows.
struct Merge {
    std::int64_t added = 0;       // put into cards
    std::int64_t renumbered = 0;  // of those, under a new id
    std::int64_t present = 0;     // in cards already, under their id or another
    std::vector<std::int64_t> kept;              // the rowids of those cards cannot take
    std::map<std::int64_t, std::int64_t> moves;  // an old id to the id in cards of the same tag number
};

// How the events were pointed at the rows of cards their tags are now.
struct MovedEvents {
    std::int64_t moved = 0;   // events pointed at another id
    std::int64_t merged = 0;  // of those, the ones that were then one with an equal event of the same tag
};

struct Finished {
    Merge merge;
    MovedEvents events;
    std::optional<std::string> kept_table;
};

bool found(const Result<std::optional<std::int64_t>>& count) { return count && count->value_or(0) > 0; }

std::string joined(const std::vector<std::string>& columns) {
    std::string list;
    for (const auto& column : columns) list += (list.empty() ? "" : ", ") + quote_identifier(column);
    return list;
}

// Brings the old table's rows into cards, in the order of their ids, over the columns both tables
// have; each row sees the ones brought before it. Without an id and a tag number in both tables no
// row can be compared, and all are kept.
Result<Merge> merge_rows(Database& db, const std::set<std::string>& common) {
    Merge merge;
    const bool comparable = common.contains("id") && common.contains("token");
    std::vector<std::string> columns(common.begin(), common.end());
    std::vector<std::string> without_id;
    std::ranges::copy_if(columns, std::back_inserter(without_id), [](const auto& c) { return c != "id"; });
    std::string same_values = "SELECT COUNT(*) FROM cards c, _cards_old o WHERE c.id = ?1 AND o.rowid = ?2";
    for (const auto& column : without_id)
        if (column != "token")
            same_values += " AND c." + quote_identifier(column) + " IS o." + quote_identifier(column);
    const auto insert = [&](const std::vector<std::string>& into) {
        return "INSERT INTO cards (" + joined(into) + ") SELECT " + joined(into) + " FROM _cards_old WHERE rowid = ?1";
    };

    auto rows = db.prepare(std::string("SELECT rowid, ") + (comparable ? "id, token" : "NULL, NULL") +
                           " FROM _cards_old ORDER BY 2, rowid");
    if (!rows) return rows.error();
    for (;;) {
        auto row = rows->step();
        if (!row) return row.error();
        if (!*row) return merge;
        const std::int64_t rowid = rows->int64(0);
        const auto id = rows->optional_int64(1);
        const auto token = rows->optional_text(2);
        if (!id || !token) {
            merge.kept.push_back(rowid);
            continue;
        }
        auto holder = query_int64(db, "SELECT id FROM cards WHERE token = ?1 ORDER BY id LIMIT 1", *token);
        if (!holder) return holder.error();
        if (*holder) {
            auto same = query_int64(db, same_values, **holder, rowid);
            if (!same) return same.error();
            if (found(same))
                ++merge.present;
            else
                merge.kept.push_back(rowid);
            if (**holder != *id) merge.moves.emplace(*id, **holder);
            continue;
        }
        auto taken = query_int64(db, "SELECT COUNT(*) FROM cards WHERE id = ?1", *id);
        if (!taken) return taken.error();
        const bool renumbered = found(taken);
        if (auto added = execute(db, insert(renumbered ? without_id : columns), rowid); !added) return added.error();
        ++merge.added;
        if (!renumbered) continue;
        ++merge.renumbered;
        merge.moves.emplace(*id, db.last_insert_rowid());
    }
}

// Points the events at the rows of cards their tags are now. Every id that moves first passes
// through an id no event holds, so that no move meets an event another move has still to take
// away; then only an event of the same tag, time, type and marker can stand in the way, and the
// two are one (the unique index keeps the one just pointed).
Result<MovedEvents> move_events(Database& db, const std::map<std::int64_t, std::int64_t>& moves) {
    if (moves.empty()) return MovedEvents{};
    if (auto made = db.exec("CREATE TEMP TABLE quorv_card_moves (old_id INTEGER PRIMARY KEY, "
                            "passing_id INTEGER UNIQUE, new_id INTEGER)");
        !made)
        return made.error();
    auto lowest = query_int64(db, "SELECT MIN(0, IFNULL((SELECT MIN(card_id) FROM events), 0))");
    if (!lowest) return lowest.error();
    std::int64_t passing = lowest->value_or(0);
    for (const auto& [from, to] : moves)
        if (auto added = execute(db, "INSERT INTO temp.quorv_card_moves VALUES (?1, ?2, ?3)", from, --passing, to);
            !added)
            return added.error();
    const auto events = [&db] { return query_int64(db, "SELECT COUNT(*) FROM events"); };
    auto before = events();
    if (!before) return before.error();
    if (auto passed = execute(db, "UPDATE events SET card_id = (SELECT passing_id FROM temp.quorv_card_moves "
                                  "WHERE old_id = events.card_id) "
                                  "WHERE card_id IN (SELECT old_id FROM temp.quorv_card_moves)");
        !passed)
        return passed.error();
    auto moved = execute(db,
                         "UPDATE OR REPLACE events SET card_id = (SELECT new_id FROM temp.quorv_card_moves "
                         "WHERE passing_id = events.card_id) "
                         "WHERE card_id IN (SELECT passing_id FROM temp.quorv_card_moves)");
    if (!moved) return moved.error();
    auto after = events();
    if (!after) return after.error();
    if (auto dropped = db.exec("DROP TABLE temp.quorv_card_moves"); !dropped) return dropped.error();
    return MovedEvents{*moved, before->value_or(0) - after->value_or(0)};
}

// The rows cards could not take, copied into a table of a name not in use; returns that name.
Result<std::string> keep_rows(Database& db, const std::vector<std::int64_t>& rowids) {
    std::string name = "_cards_old_unmerged";
    for (int n = 2;; ++n) {
        auto taken = query_int64(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", name);
        if (!taken) return taken.error();
        if (!found(taken)) break;
        name = "_cards_old_unmerged_" + std::to_string(n);
    }
    std::string list;
    for (const auto rowid : rowids) list += (list.empty() ? "" : ", ") + std::to_string(rowid);
    if (auto made = db.exec("CREATE TABLE " + quote_identifier(name) + " AS SELECT * FROM _cards_old WHERE rowid IN (" +
                            list + ")");
        !made)
        return made.error();
    return name;
}

// The whole step in one transaction. Foreign keys are off: with them, dropping the old table would
// first delete its rows, and with them every event of its tags.
Result<Finished> finish(Database& db, const std::set<std::string>& common, bool events_name_old_table) {
    if (auto begun = db.exec("PRAGMA foreign_keys = OFF;\nBEGIN;"); !begun) return begun.error();
    Finished finished;
    auto merged = merge_rows(db, common);
    if (!merged) return merged.error();
    finished.merge = std::move(*merged);
    if (events_name_old_table) {
        auto moved = move_events(db, finished.merge.moves);
        if (!moved) return moved.error();
        finished.events = *moved;
    }
    if (!finished.merge.kept.empty()) {
        auto kept = keep_rows(db, finished.merge.kept);
        if (!kept) return kept.error();
        finished.kept_table = std::move(*kept);
    }
    if (auto dropped = db.exec("DROP TABLE _cards_old;\nCOMMIT;"); !dropped) return dropped.error();
    return finished;
}

void log_finished(const Finished& finished) {
    const Merge& merge = finished.merge;
    log::info("Dokończono przebudowę tabeli cards: znaczników dodanych z _cards_old: " + std::to_string(merge.added) +
              " (w tym pod nowym id: " + std::to_string(merge.renumbered) +
              "), już obecnych w cards: " + std::to_string(merge.present) +
              ", przepiętych zdarzeń: " + std::to_string(finished.events.moved) + "; tabela _cards_old usunięta");
    if (finished.events.merged > 0)
        log::warn("Przy dokończeniu przebudowy tabeli cards połączono w jedno z równym zdarzeniem tego samego "
                  "znacznika (ten sam czas, typ i event_marker) przepiętych zdarzeń: " +
                  std::to_string(finished.events.merged));
    if (finished.kept_table)
        log::warn("Wierszy _cards_old, których nie przyjęła tabela cards (ich numer znacznika ma tam innego "
                  "pracownika albo brak im id lub numeru): " +
                  std::to_string(merge.kept.size()) + " — zachowane w tabeli " + *finished.kept_table);
}

// A failure that stops the opening: nothing after it runs.
const std::string kStops = " — przerywam otwieranie bazy danych: ";
const std::string kNotFinished = "Błąd dokończenia przebudowy tabeli cards: ";

// The file refuses writes: the finish would fail after its copy, at every start.
std::optional<UnfinishedCardsRebuild> refusing_file(Database& db) {
    const std::filesystem::path file = database_file(db);
    const int refusal = file.empty() ? 0 : platform::write_refusal(file);
    if (refusal == 0) return std::nullopt;
    const Error error{std::strerror(refusal), refusal};
    log::error(kNotFinished + "brak prawa zapisu do pliku " + file.string() + ": " + error.message);
    return UnfinishedCardsRebuild{.error = error, .unwritable_file = file};
}

// The copy written for a finish that failed, the file left as it was with the old table still in it,
// is removed: the next opening writes its own.
void remove_copy_of_unchanged(Database& db, SafetyCopy& safety_copy) {
    NoWaitForHeldFile at_once(db);
    if (const auto still = has_unfinished_cards_rebuild(db); !still || !*still) return;
    const std::string copy = safety_copy.written()->string();
    if (safety_copy.discard())
        log::info("Usunięto kopię zapasową przed dokończeniem przebudowy tabeli cards (baza danych nie została "
                  "zmieniona): " + copy);
    else
        log::warn("Nie udało się usunąć kopii zapasowej przed dokończeniem przebudowy tabeli cards: " + copy);
}

}  // namespace

Result<bool> has_unfinished_cards_rebuild(Database& db) {
    auto tables = query_int64(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '_cards_old' "
                                  "COLLATE NOCASE");
    if (!tables) return tables.error();
    return found(tables);
}

std::optional<UnfinishedCardsRebuild> finish_cards_rebuild(Database& db, SafetyCopy& safety_copy) {
    const auto unfinished = has_unfinished_cards_rebuild(db);
    // A file that is no database, or a damaged one, is left to the steps after, which fail on it as
    // well. Any other failure may pass (another program held the file), and an opening that went on
    // would leave the events of the old table's tags to the first reload's cleanup.
    if (!unfinished && !is_damage(unfinished.error().library_code)) {
        log::error("Błąd wyszukiwania tabeli _cards_old" + kStops + unfinished.error().message);
        return UnfinishedCardsRebuild{.error = unfinished.error(), .looked_up = false};
    }
    if (!unfinished || !*unfinished) return std::nullopt;
    const auto not_finished = [](const Error& error) {
        log::error(kNotFinished + error.message);
        return UnfinishedCardsRebuild{std::nullopt, error};
    };
    auto rows = query_int64(db, "SELECT COUNT(*) FROM _cards_old");
    if (!rows) return not_finished(rows.error());
    log::info("Wykryto tabelę _cards_old z niedokończonej przebudowy tabeli cards (wierszy: " +
              std::to_string(rows->value_or(0)) + ") — dokończenie przebudowy");
    if (!safety_copy.has_folder()) {
        log::error("Nie można ustalić katalogu bazy przed dokończeniem przebudowy tabeli cards — przerywam "
                   "otwieranie bazy danych");
        return UnfinishedCardsRebuild{std::nullopt, Error{"nie można ustalić katalogu bazy danych"}};
    }
    if (auto refused = refusing_file(db)) return refused;
    const bool copied_before = safety_copy.written().has_value();
    auto copy = safety_copy.ensure(db);
    if (!copy) {
        log::error("Błąd kopii zapasowej przed dokończeniem przebudowy tabeli cards" + kStops + copy.error().message);
        return UnfinishedCardsRebuild{safety_copy.folder(), copy.error()};
    }
    log::info("Kopia zapasowa przed dokończeniem przebudowy tabeli cards: " + copy->string());
    const auto given_up = [&](const Error& error) {
        auto told = not_finished(error);
        if (!copied_before) remove_copy_of_unchanged(db, safety_copy);
        return told;
    };

    const auto old_columns = current_columns(db, "_cards_old");
    const auto columns = current_columns(db, "cards");
    if (!old_columns || !columns) return given_up(Error{"nie można odczytać kolumn tabel cards i _cards_old"});
    std::set<std::string> common;
    std::ranges::set_intersection(*old_columns, *columns, std::inserter(common, common.end()));
    const bool events_name_old_table =
        found(query_int64(db, "SELECT COUNT(*) FROM pragma_foreign_key_list('events') WHERE \"from\" = 'card_id' "
                              "COLLATE NOCASE AND \"table\" = '_cards_old' COLLATE NOCASE"));

    auto finished = finish(db, common, events_name_old_table);
    if (!finished) (void)db.exec("ROLLBACK;");
    (void)db.exec("PRAGMA foreign_keys = ON;");
    if (!finished) return given_up(finished.error());
    log_finished(*finished);
    return std::nullopt;
}

}  // namespace quorv::db
