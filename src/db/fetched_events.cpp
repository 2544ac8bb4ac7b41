/*
 * Stores one download's rows in the events table within a single transaction. The recorder name is
 * cut to its key and looked up, and a recorder without a row gets one before any event is written.
 * Each row then passes the model check, the tag lookup for RFID events and the insert, sharing
 * prepared statements and a map of tag ids that last for one call. A row that fails is remembered
 * and passed over, so the commit still keeps the others, while a failure before the loop returns a
 * count of 0.
 */
#include "db/fetched_events.h"

#include "common/log.h"
#include "db/consistency.h"
#include "db/recorder_sql.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

namespace quorv::db {
namespace {

// An empty id means that no row was found, which tells insert_device_events to make one.
struct Recorder {
    std::optional<std::int64_t> id;
    // Stays 0 when there is no row or the stored number does not fit 32 bits.
    std::int32_t model_number = 0;
};

// A missing row is a success with an empty id; only a failed prepare, bind or step is an error.
Result<Recorder> find_recorder(Database& conn, const std::string& key) {
    auto stmt = conn.prepare("SELECT id, model_number FROM devices WHERE mac = ?1");
    if (!stmt) {
        log::error("Błąd przygotowania zapytania o urządzenie: " + stmt.error().message);
        return stmt.error();
    }
    // Bind and step errors both end up in this one result, so a single check below covers them.
    Result<bool> row = false;
    if (auto bound = stmt->bind_all(key); bound)
        row = stmt->step();
    else
        row = bound.error();
    if (!row) {
        log::error("Błąd zapytania o urządzenie " + key + ": " + row.error().message);
        return row.error();
    }
    Recorder recorder;
    if (*row) {
        recorder.id = stmt->int64(0);
        const std::int64_t model = stmt->int64(1);
        // Checked before the cast, which would otherwise wrap: a stored 4294967297 would come out
        // as model 1.
        if (model >= std::numeric_limits<std::int32_t>::min() && model <= std::numeric_limits<std::int32_t>::max())
            recorder.model_number = static_cast<std::int32_t>(model);
    }
    return recorder;
}

// The recorder's row as its report at the plug or discovery would have written it.
Status make_recorder_row(Database& conn, const std::string& key, const LinkedRecorder& linked) {
    if (auto made = upsert_device(conn, key, linked.model_number, linked.connection); !made) return made.error();
    // Having no alias to write counts as success.
    if (linked.alias.empty()) return {};
    return set_device_alias(conn, key, linked.alias);
}

// The three statements of one store, prepared once.
struct StoreStatements {
    Statement insert_tag;
    Statement select_tag;
    Statement insert_event;
};

Result<StoreStatements> prepare_statements(Database& conn) {
    auto insert_tag = conn.prepare("INSERT OR IGNORE INTO cards (token) VALUES (?1)");
    if (!insert_tag) {
        log::error("Błąd przygotowania insert_tag: " + insert_tag.error().message);
        return insert_tag.error();
    }
    // The id is selected rather than taken from the insert, because an ignored insert yields no
    // new row id.
    auto select_tag = conn.prepare("SELECT id FROM cards WHERE token = ?1 LIMIT 1");
    if (!select_tag) {
        log::error("Błąd przygotowania select_tag: " + select_tag.error().message);
        return select_tag.error();
    }
    // OR IGNORE passes over an event that a unique index refuses without reporting an error; the
    // caller tells the two outcomes apart by the change count.
    auto insert_event = conn.prepare(
        "INSERT OR IGNORE INTO events (occurred_at, event_type, event_marker, event_source, device_id, card_id) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!insert_event) {
        log::error("Błąd przygotowania insert_event: " + insert_event.error().message);
        return insert_event.error();
    }
    return StoreStatements{std::move(*insert_tag), std::move(*select_tag), std::move(*insert_event)};
}

// Creates the tag when new and returns its id (none when the select finds no row); logs a failure.
// Ids already met in this store are taken from `known` without touching the database again.
Result<std::optional<std::int64_t>> tag_id(StoreStatements& stmts,
                                           std::unordered_map<std::string, std::optional<std::int64_t>>& known,
                                           const std::string& token) {
    // An empty id held in the map counts as known too, so a token without a row is not looked up
    // twice.
    if (auto it = known.find(token); it != known.end()) return it->second;
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    stmts.insert_tag.reset();
    Status done = stmts.insert_tag.bind_all(token);
    if (done) done = stmts.insert_tag.run();
    if (!done) {
        log::error("Błąd wstawiania znacznika (rfid=" + token + "): " + done.error().message);
        return done.error();
    }
    stmts.select_tag.reset();
    Result<bool> row = false;
    if (auto bound = stmts.select_tag.bind_all(token); bound)
        row = stmts.select_tag.step();
    else
        row = bound.error();
    if (!row) {
        log::error("Błąd zapytania o kartę (rfid=" + token + "): " + row.error().message);
        return row.error();
    }
    std::optional<std::int64_t> id;
    if (*row) id = stmts.select_tag.int64(0);
    // The step stopped on a row, so the select would stay open as a read until this reset.
    stmts.select_tag.reset();
    // Reached only on success, so a token that failed is tried afresh at its next row.
    known.emplace(token, id);
    return id;
}

}  // namespace

// Only the last hyphen counts, and only digits may follow it: "AA-1-2" gives "AA-1", while "AA-2b"
// comes back whole.
std::string recorder_key(std::string_view recorder_name) {
    const auto hyphen = recorder_name.rfind('-');
    if (hyphen == std::string_view::npos) return std::string(recorder_name);
    const std::string_view suffix = recorder_name.substr(hyphen + 1);
    // Without this check the loop would have nothing to reject and "AA-" would lose its hyphen.
    if (suffix.empty()) return std::string(recorder_name);
    for (char c : suffix)
        if (c < '0' || c > '9') return std::string(recorder_name);
    return std::string(recorder_name.substr(0, hyphen));
}

// Returns before the commit report 0 stored and leave recorder_made false, since nothing has been
// committed by then.
StoredDownload insert_device_events(Database& conn, const std::vector<FetchedEvent>& rows,
                                    std::string_view recorder_name, const LinkedRecorder& linked) {
    const std::string key = recorder_key(recorder_name);
    auto recorder = find_recorder(conn, key);
    if (!recorder) return {0, recorder.error()};

    auto transaction = Transaction::begin(conn);
    if (!transaction) {
        log::error("Błąd rozpoczęcia transakcji: " + transaction.error().message);
        return {0, transaction.error()};
    }
    // Events without their recorder's row would show in no view.
    const bool recorder_made = !recorder->id;
    // Kept in a flag because the second lookup fills in the id, and the result needs to know after
    // the commit.
    if (recorder_made) {
        if (auto made = make_recorder_row(conn, key, linked); !made) {
            log::error("Błąd dodawania urządzenia do bazy: " + made.error().message);
            return {0, made.error()};
        }
        // Reads back the id that the events will refer to and the model as stored, which the check
        // of each row uses.
        recorder = find_recorder(conn, key);
        if (!recorder) return {0, recorder.error()};
    }
    auto stmts = prepare_statements(conn);
    if (!stmts) return {0, stmts.error()};

    std::uint32_t inserted = 0;
    std::uint32_t duplicates = 0;
    // Indexed by the numeric value of EventClass, so a value above 4 would write past the end. A
    // new class needs a larger array and another term in the sum below.
    std::array<std::uint32_t, 5> inconsistent{};
    // Later failures are logged where they occur, but only the first is returned.
    std::optional<Error> first_failure;
    std::unordered_map<std::string, std::optional<std::int64_t>> known_tags;
    for (const auto& row : rows) {
        // A file held by another program refuses every row alike, each after the whole wait.
        if (first_failure && is_busy(*first_failure)) break;
        // Checked before the tag lookup, so a skipped row never creates a card.
        const auto kind = classify_event(recorder->model_number, row.event_type, row.event_marker, row.token);
        if (kind != EventClass::consistent) {
            ++inconsistent[static_cast<std::size_t>(kind)];
            continue;
        }
        // Stays empty for events other than RFID, and for a tag whose select found no row.
        std::optional<std::int64_t> card_id;
        if (row.event_type == "RFID") {
            auto id = tag_id(*stmts, known_tags, row.token);
            if (!id) {
                if (!first_failure) first_failure = id.error();
                continue;
            }
            card_id = *id;
        }
        auto& insert = stmts->insert_event;
        insert.reset();
        Status done = insert.bind_all(row.occurred_at, row.event_type, row.event_marker, "USB", recorder->id, card_id);
        if (done) done = insert.run();
        if (!done) {
            log::error("Błąd wstawiania zdarzenia USB (datetime=" + row.occurred_at + ", rfid=" + row.token +
                       "): " + done.error().message);
            if (!first_failure) first_failure = done.error();
            continue;
        }
        // Must be read straight after the insert, as the next write replaces the count. An ignored
        // insert leaves it at 0.
        if (conn.changes() > 0)
            ++inserted;
        else
            ++duplicates;
    }
    const std::uint32_t skipped = inconsistent[1] + inconsistent[2] + inconsistent[3] + inconsistent[4];
    log::info("DB: Inserted " + std::to_string(inserted) + " events (" + std::to_string(duplicates) +
              " duplicates, " + std::to_string(skipped) + " inconsistent)");
    if (auto committed = transaction->commit(); !committed) {
        log::error("Błąd zatwierdzenia transakcji: " + committed.error().message);
        return {0, committed.error()};
    }
    // Of 10 rows with 6 new, 2 already there, 1 inconsistent and 1 failed, stored is 8 and the
    // failure is returned beside it.
    const auto stored = static_cast<std::int32_t>(inserted + duplicates);
    // Logged only now, because the row made above lasts only once the commit has succeeded.
    if (recorder_made) log::info("Wykryto urządzenie: " + key);
    if (first_failure) return {stored, *first_failure, recorder_made};
    return {stored, {}, recorder_made};
}

}  // namespace quorv::db
