#pragma once

#include "common/result.h"
#include "db/sqlite.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The statements behind the hand-made event changes, each run in the caller's transaction. A
// recorder event ("USB") is never changed in substance: deleting marks it "DELETED", editing marks
// it "DELETED" and adds an "APP" event linked to it by `based_on_event_id`.
namespace quorv::db {

// The worker and the tag are found by id and tag number; none found stores NULL.
struct ManualEvent {
    std::optional<std::int64_t> worker_id;
    std::string_view token;
    std::string_view occurred_at;
    std::string_view event_type;
    std::string_view event_marker;
};

// Adds an "APP" event without link; the id of the added event.
Result<std::int64_t> insert_manual_event(Database& conn, const ManualEvent& event);

// Adds the changed event as "APP" and retires the edited one; the id of the added event.
Result<std::int64_t> replace_event(Database& conn, const ManualEvent& event, std::int64_t edited_id);

// Removes a hand-entered event; the recorder event it replaced (`replaced_id`), when it names one,
// is shown again.
Status remove_hand_entered_event(Database& conn, std::int64_t event_id, std::optional<std::int64_t> replaced_id);

// What deleting or restoring one event changed.
struct EventDeletion {
    std::vector<std::int64_t> changed;  // the events whose rows changed or went
    // The event to show: the recorder event marked deleted or restored, or the one a removed
    // correction brought back; none when a hand-entered event went alone (or none was there).
    std::optional<std::int64_t> shown;
};

// Deletes or restores one event: a recorder event is marked deleted or restored, a hand-entered
// one is removed.
Result<EventDeletion> delete_event(Database& conn, std::int64_t event_id);

}  // namespace quorv::db
