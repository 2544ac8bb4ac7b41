/*
 * Runs the SQL that adds, edits, deletes and restores events by hand, with the event's source
 * deciding what may happen to its row. Adding and editing first look up the ids of the tag and
 * worker, then insert an "APP" row; editing goes on to retire the old row. Deleting reads the
 * source and the link first, then either flips a recorder event's mark or removes a hand-entered
 * row. The steps of one change are separate statements, so an error midway leaves the earlier ones
 * for the caller's transaction to roll back.
 */
#include "db/manual_event_sql.h"

#include "common/log.h"
#include "db/run_statement.h"
#include "db/worker_tag_sql.h"

#include <optional>
#include <string>

namespace quorv::db {
namespace {

struct EventOwner {
    std::optional<std::int64_t> card_id;
    std::optional<std::int64_t> worker_id;
};

// Only a failed query is an error here. The two lookups are independent, so an unknown tag still
// lets the worker be stored, and the other way round.
Result<EventOwner> find_owner(Database& conn, const ManualEvent& event) {
    auto card = query_int64(conn, "SELECT id FROM cards WHERE token = ?1 LIMIT 1", event.token);
    if (!card) return card.error();
    auto worker = stored_worker(conn, event.worker_id);
    if (!worker) return worker.error();
    return EventOwner{*card, id_of(*worker)};
}

// An id that matches no row updates nothing and still counts as success.
Status set_source(Database& conn, std::string_view source, std::int64_t event_id) {
    auto done = execute(conn, "UPDATE events SET event_source = ?1 WHERE id = ?2", source, event_id);
    if (!done) return done.error();
    return {};
}

Status remove_event(Database& conn, std::int64_t event_id) {
    auto done = execute(conn, "DELETE FROM events WHERE id = ?1", event_id);
    if (!done) return done.error();
    return {};
}

// Both ids have the same type, so swapped arguments would compile and link the wrong row: the
// replaced event comes first, the new one second.
Status link_replacement(Database& conn, std::int64_t replaced_id, std::int64_t new_id) {
    auto linked = execute(conn, "UPDATE events SET based_on_event_id = ?1 WHERE id = ?2", replaced_id, new_id);
    if (!linked) return linked.error();
    return {};
}

// Marks the edited event as replaced by `new_id`, by its source. A correction edited again hands
// its link on, so the recorder event it replaced can still come back.
Status retire_edited_event(Database& conn, std::int64_t edited_id, std::int64_t new_id) {
    log::info("trying to get old event with id " + std::to_string(edited_id));
    auto stmt = conn.prepare("SELECT id, event_source, based_on_event_id FROM events WHERE id = ?1 LIMIT 1");
    if (!stmt) return stmt.error();
    if (auto bound = stmt->bind_all(edited_id); !bound) return bound;
    auto row = stmt->step();
    if (!row) return row.error();
    // The edited event is already gone: the new one stays, without a link, and the edit succeeds.
    if (!*row) return {};
    const std::int64_t old_id = stmt->int64(0);
    const std::string source = stmt->text(1);
    const std::optional<std::int64_t> replaced = stmt->optional_int64(2);
    log::info("got event " + std::to_string(old_id) + " with source " + source);
    if (source == "USB") {
        // With event 5 edited into event 9, row 5 becomes "DELETED" and row 9 gets 5 as its
        // `based_on_event_id`.
        if (auto marked = set_source(conn, "DELETED", old_id); !marked) return marked;
        return link_replacement(conn, old_id, new_id);
    }
    if (source == "APP") {
        // If correction 9, based on 5, is edited into 12, then 12 is linked to 5 and row 9 is
        // removed. The chain never grows beyond one step, and 5 stays marked "DELETED".
        if (replaced)
            if (auto linked = link_replacement(conn, *replaced, new_id); !linked) return linked;
        return remove_event(conn, old_id);
    }
    // An event of another source, "DELETED" among them, is left as it is, and the new event gets
    // no link.
    return {};
}

}  // namespace

Result<std::int64_t> insert_manual_event(Database& conn, const ManualEvent& event) {
    auto owner = find_owner(conn, event);
    if (!owner) return owner.error();
    auto done = execute(conn,
                        "INSERT INTO events (card_id, worker_id, occurred_at, event_type, event_marker, event_source) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                        owner->card_id, owner->worker_id, event.occurred_at, event.event_type, event.event_marker,
                        "APP");
    if (!done) return done.error();
    // The rowid belongs to the connection, so it is read before another insert on it can replace
    // it.
    return conn.last_insert_rowid();
}

Result<std::int64_t> replace_event(Database& conn, const ManualEvent& event, std::int64_t edited_id) {
    auto owner = find_owner(conn, event);
    if (!owner) return owner.error();
    auto inserted =
        execute(conn,
                "INSERT INTO events (worker_id, card_id, occurred_at, event_type, event_marker, event_source) "
                "VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
                owner->worker_id, owner->card_id, event.occurred_at, event.event_type, event.event_marker, "APP");
    if (!inserted) return inserted.error();
    const std::int64_t added = conn.last_insert_rowid();
    // The insert has to come first, because retiring the old event may write the new id's link.
    if (auto retired = retire_edited_event(conn, edited_id, added); !retired) return retired.error();
    return added;
}

Status remove_hand_entered_event(Database& conn, std::int64_t event_id, std::optional<std::int64_t> replaced_id) {
    // The source is set to "USB" whatever the row held, so `replaced_id` must name a recorder
    // event.
    if (replaced_id)
        if (auto restored = set_source(conn, "USB", *replaced_id); !restored) return restored;
    return remove_event(conn, event_id);
}

Result<EventDeletion> delete_event(Database& conn, std::int64_t event_id) {
    log::info("Deleting event with DB id: " + std::to_string(event_id));
    std::string source;
    std::optional<std::int64_t> based_on;
    {
        // The values are copied out so that the block can end the read statement before the row is
        // changed.
        auto stmt = conn.prepare("SELECT event_source, based_on_event_id FROM events WHERE id = ?1 LIMIT 1");
        if (!stmt) return stmt.error();
        if (auto bound = stmt->bind_all(event_id); !bound) return bound.error();
        auto row = stmt->step();
        if (!row) return row.error();
        // No such event: success, with nothing changed and nothing to show.
        if (!*row) return EventDeletion{};
        source = stmt->text(0);
        based_on = stmt->optional_int64(1);
    }
    log::info("Event source: " + source);
    // A recorder event is marked deleted or restored and stays; a hand-entered one is removed.
    EventDeletion deletion;
    Status done;
    if (source == "USB" || source == "DELETED") {
        // The same call deletes and restores: "USB" becomes "DELETED", and a second call turns it
        // back.
        done = set_source(conn, source == "USB" ? "DELETED" : "USB", event_id);
        deletion = {{event_id}, event_id};
    } else if (source == "APP") {
        // Removing correction 9, based on 5, gives `changed` = {9, 5} and `shown` = 5; without a
        // link it gives {9} and none.
        done = remove_hand_entered_event(conn, event_id, based_on);
        deletion.changed = {event_id};
        if (based_on) {
            deletion.changed.push_back(*based_on);
            deletion.shown = based_on;
        }
    }
    // The result filled in above is dropped when the statement failed. For another source no
    // statement ran, so this passes and the empty result is returned.
    if (!done) return done.error();
    return deletion;
}

}  // namespace quorv::db
