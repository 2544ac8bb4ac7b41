/*
 * Reads workers, tags, cards and events from the database into the program's records. Loading all
 * events also cleans the file: rows that has_no_marker rejects are left out of the result, logged
 * up to a limit and deleted once the query has ended, while load_events_by_id reads the same
 * columns without that check. The two name queries keep the rows read before a failure; the other
 * loads drop theirs and return the error.
 */
#include "db/snapshot_queries.h"

#include "common/log.h"
#include "db/consistency.h"
#include "records/display_name.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace quorv::db {
namespace {

constexpr std::size_t kReportedInvalidEvents = 50;

// The events with their tag, worker and recorder joined in; the callers add the order or the ids.
constexpr const char* kEventsSelect =
    "SELECT e.id, e.card_id, c.worker_id, e.occurred_at, e.event_type, e.event_marker, e.event_source, "
    "w.first_name, w.last_name, c.token, d.model_number, d.alias, d.mac, d.connection FROM events e "
    "LEFT JOIN cards c ON e.card_id = c.id LEFT JOIN workers w ON c.worker_id = w.id "
    "LEFT JOIN devices d ON e.device_id = d.id";

// "first last" when both names are there.
std::optional<std::string> full_name(const Statement& row, int first_column, int last_column) {
    auto first = row.optional_text(first_column);
    auto last = row.optional_text(last_column);
    if (!first || !last) return std::nullopt;
    return *first + " " + *last;
}

// Runs a name query and hands each row to `use`; logs each failure with the query's name. A query
// that could not be run is its error; one that fails after its first row keeps what was read.
template <typename Use>
Status for_each_name_row(Database& db, const char* sql, const std::string& query, Use use) {
    auto select = db.prepare(sql);
    if (!select) {
        log::error("Błąd przygotowania zapytania " + query + ": " + select.error().message);
        return select.error();
    }
    for (bool first = true;; first = false) {
        auto row = select->step();
        if (!row) {
            log::error((first ? "Błąd wykonania zapytania " : "Błąd iteracji po wierszach ") + query + ": " +
                       row.error().message);
            // Only a failure at the very first step is returned; once a row has been handed on,
            // the caller keeps a partial list and sees success.
            if (first) return row.error();
            return {};
        }
        if (!*row) return {};
        use(*select);
    }
}

Event read_event(const Statement& row) {
    Event event;
    event.id = row.int64(0);
    event.tagID = row.optional_int64(1);
    // This is the worker who holds the card now, from cards.worker_id; the worker_id stored with
    // the event is not read, and an event without a card gets none.
    event.workerID = row.optional_int64(2);
    event.dateTime = row.text(3);
    event.eventType = row.text(4);
    event.eventMarker = row.text(5);
    event.eventSource = row.text(6);
    event.temp_workerName = full_name(row, 7, 8).value_or(std::string());
    event.temp_tag = row.text(9);
    event.temp_device_model = static_cast<std::int32_t>(row.optional_int64(10).value_or(-1));
    auto alias = row.optional_text(11);
    // An alias that is NULL or empty gives way to the recorder's mac in column 12.
    event.temp_device_alias = alias && !alias->empty() ? std::move(*alias) : row.text(12);
    event.temp_device_connection = static_cast<std::int32_t>(row.optional_int64(13).value_or(0));
    return event;
}

void warn_invalid_event(const Event& event, std::size_t invalid_so_far) {
    // The count includes the present event: the 50th is logged together with the closing notice,
    // while the 51st and later ones are passed over here but still go on to be deleted.
    if (invalid_so_far > kReportedInvalidEvents) return;
    log::warn("Nieprawidłowe zdarzenie w bazie (id=" + std::to_string(event.id) + ", typ=" + event.eventType +
              ", data=" + event.dateTime + ") — brak znacznika, usuwam z bazy");
    if (invalid_so_far == kReportedInvalidEvents)
        log::warn("Więcej niż " + std::to_string(kReportedInvalidEvents) +
                  " nieprawidłowych zdarzeń w bazie — kolejne nie będą już zgłaszane na terminalu");
}

// A row that fails to go stays in the file and is met again at the next load.
Status delete_invalid_events(Database& db, const std::vector<std::int64_t>& ids) {
    auto remove = db.prepare("DELETE FROM events WHERE id = ?1");
    // Without the prepared statement no row can go, so this error is returned and fails the load;
    // errors on single rows and on the commit are only logged.
    if (!remove) return remove.error();
    auto transaction = Transaction::begin(db);  // one commit for all; without it each row commits alone
    for (const auto id : ids) {
        Status status = remove->bind_int64(1, id);
        if (status) status = remove->run();
        // SQLite refuses new bindings on a statement that was stepped and not reset, so this runs
        // after a failed row too.
        remove->reset();
        if (!status)
            log::error("Błąd usuwania nieprawidłowego zdarzenia id=" + std::to_string(id) + ": " +
                       status.error().message);
    }
    if (transaction) {
        if (auto status = transaction->commit(); !status)
            log::error("Błąd usuwania nieprawidłowych zdarzeń: " + status.error().message);
    }
    return {};
}

}  // namespace

Result<std::vector<std::string>> list_names(Database& db, std::uint32_t name_order) {
    std::vector<std::string> names;
    auto read = for_each_name_row(db, "SELECT first_name, last_name FROM workers", "list_names",
                                  [&](const Statement& row) {
                                      names.push_back(display_name(row.text(0), row.text(1), name_order));
                                  });
    if (!read) return read.error();
    return names;
}

Result<std::map<std::int64_t, std::vector<std::string>>> list_tags(Database& db) {
    std::map<std::int64_t, std::vector<std::string>> tags;
    auto read = for_each_name_row(
        db, "SELECT w.id, c.token FROM workers w LEFT JOIN cards c ON w.id = c.worker_id", "list_tags",
        [&](const Statement& row) {
            // The map entry is made only inside the test, so a worker without tags, whose joined
            // token is NULL, is absent from the result.
            if (auto token = row.optional_text(1)) tags[row.int64(0)].push_back(std::move(*token));
        });
    if (!read) return read.error();
    return tags;
}

Result<std::vector<Worker>> load_workers(Database& db) {
    auto select = db.prepare(
        "SELECT w.id, w.first_name, w.last_name, w.position, w.department, c.token FROM workers w "
        "LEFT JOIN cards c ON w.id = c.worker_id");
    if (!select) return select.error();
    std::vector<Worker> workers;
    // Holds positions and not pointers, because the vector moves its workers as it grows. The
    // query gives one row for each tag, in no promised order: worker 7 with tags A and B comes as
    // two rows, the first making the entry and the second adding B to it.
    std::unordered_map<std::int64_t, std::size_t> index_by_id;
    for (;;) {
        auto row = select->step();
        if (!row) return row.error();
        if (!*row) return workers;
        const std::int64_t id = select->optional_int64(0).value_or(-1);
        auto token = select->optional_text(5);
        if (auto found = index_by_id.find(id); found != index_by_id.end()) {
            auto& tags = workers[found->second].temp_tags;
            if (token && std::find(tags.begin(), tags.end(), *token) == tags.end()) tags.push_back(std::move(*token));
            continue;
        }
        Worker worker{id, select->text(1), select->text(2), select->text(3), select->text(4), {}};
        if (token) worker.temp_tags.push_back(std::move(*token));
        // The size before the push is the position the worker is about to take, so this has to
        // come first.
        index_by_id.emplace(id, workers.size());
        workers.push_back(std::move(worker));
    }
}

Result<std::vector<CardRow>> load_cards(Database& db) {
    // (worker_id IS NULL) is 0 for an assigned card and 1 for a free one, so free cards come last.
    // A card whose worker row is missing counts as assigned, but sorts ahead of named ones because
    // SQLite puts NULL first, and it carries no name.
    auto select = db.prepare(
        "SELECT c.id, c.token, c.worker_id, w.first_name, w.last_name FROM cards c "
        "LEFT JOIN workers w ON c.worker_id = w.id "
        "ORDER BY (c.worker_id IS NULL), w.last_name, w.first_name, c.token");
    if (!select) return select.error();
    std::vector<CardRow> cards;
    for (;;) {
        auto row = select->step();
        if (!row) return row.error();
        if (!*row) return cards;
        std::string token = select->text(1);
        // A blank token is only left out of the list; its row stays in the table.
        if (is_blank_token(token)) continue;
        cards.push_back(CardRow{select->int64(0), std::move(token), select->optional_int64(2), full_name(*select, 3, 4)});
    }
}

Result<std::vector<std::string>> load_tags_with_events(Database& db) {
    // EXISTS gives each card once however many events it has, where a join would repeat the token.
    auto select = db.prepare("SELECT c.token FROM cards c WHERE EXISTS (SELECT 1 FROM events e WHERE e.card_id = c.id)");
    if (!select) return select.error();
    std::vector<std::string> tokens;
    for (;;) {
        auto row = select->step();
        if (!row) return row.error();
        if (!*row) return tokens;
        tokens.push_back(select->text(0));
    }
}

Result<std::vector<Event>> load_events(Database& db) {
    // Times are compared as text, and events with equal times come in no fixed order.
    auto select = db.prepare(std::string(kEventsSelect) + " ORDER BY occurred_at DESC");
    if (!select) return select.error();
    std::vector<Event> events;
    std::vector<std::int64_t> invalid_ids;
    for (;;) {
        auto row = select->step();
        if (!row) return row.error();
        if (!*row) break;
        Event event = read_event(*select);
        if (has_no_marker(event)) {
            // Noted now and deleted after the loop, as changing a table while a query steps
            // through it can alter the rows still to come.
            invalid_ids.push_back(event.id);
            warn_invalid_event(event, invalid_ids.size());
            continue;
        }
        events.push_back(std::move(event));
    }
    if (!invalid_ids.empty()) {
        if (auto status = delete_invalid_events(db, invalid_ids); !status) return status.error();
    }
    return events;
}

bool has_no_marker(const Event& event) {
    // These two event types may lack a marker; their names are compared exactly, case included.
    return event.eventType != "PowerON" && event.eventType != "Date" && event.eventMarker.empty();
}

// The result does not follow the order of `ids`; an id without a row is left out, and a repeated
// one gives a single event.
Result<std::vector<Event>> load_events_by_id(Database& db, const std::vector<std::int64_t>& ids) {
    std::vector<Event> events;
    if (ids.empty()) return events;
    std::string sql = std::string(kEventsSelect) + " WHERE e.id IN (";
    // Three ids give ?1,?2,?3. SQLite limits the number of parameters, so a list beyond that limit
    // fails at the prepare below.
    for (std::size_t i = 1; i <= ids.size(); ++i) sql += (i > 1 ? ",?" : "?") + std::to_string(i);
    auto select = db.prepare(sql + ")");
    if (!select) return select.error();
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (auto bound = select->bind_int64(static_cast<int>(i + 1), ids[i]); !bound) return bound.error();
    for (;;) {
        auto row = select->step();
        if (!row) return row.error();
        if (!*row) return events;
        events.push_back(read_event(*select));
    }
}

}  // namespace quorv::db
