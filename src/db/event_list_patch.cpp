#include "db/event_list_patch.h"

#include "common/log.h"
#include "db/consistency.h"
#include "db/snapshot_push.h"
#include "db/snapshot_queries.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

namespace quorv::db {
namespace {

// The order of load_events: newest first, then as its index scan meets the events of one time.
bool comes_before(const Event& a, const Event& b) {
    return std::tie(a.dateTime, a.eventType, a.eventMarker, a.id) > std::tie(b.dateTime, b.eventType, b.eventMarker, b.id);
}

bool same_place(const Event& a, const Event& b) {
    return std::tie(a.dateTime, a.eventType, a.eventMarker) == std::tie(b.dateTime, b.eventType, b.eventMarker);
}

// Whether the reload keeps the event as it is: it deletes one without a marker or an inconsistent one.
bool kept_by_reload(const Event& event) {
    std::vector<std::int64_t> dropped;
    return !has_no_marker(event) && keep_consistent_event(dropped, event);
}

// Puts the changed events into a copy of the event list, each where the reload's order puts it.
void patch_events(DbWorkerState& state, const std::vector<std::int64_t>& ids, std::vector<Event> changed) {
    auto events = copy_of_events(state);
    for (const std::int64_t id : ids) {
        const auto listed = std::find_if(events->begin(), events->end(), [&](const Event& e) { return e.id == id; });
        const auto read = std::find_if(changed.begin(), changed.end(), [&](const Event& e) { return e.id == id; });
        const bool has_row = read != changed.end();
        // A row whose place in the order stays is written where it is.
        if (listed != events->end() && has_row && same_place(*listed, *read)) {
            *listed = std::move(*read);
            continue;
        }
        if (listed != events->end()) events->erase(listed);
        if (has_row) events->insert(std::upper_bound(events->begin(), events->end(), *read, comes_before), std::move(*read));
    }
    replace_events(state, std::move(events));
}

}  // namespace

Result<EventChange> EventChange::begin(Database& conn) {
    auto transaction = Transaction::begin_immediate(conn);
    if (!transaction) return transaction.error();
    auto before = read_data_version(conn);
    if (!before) return before.error();
    return EventChange(std::move(*transaction), *before);
}

Status EventChange::commit(Database& conn, std::vector<std::int64_t> ids) {
    ids_ = std::move(ids);
    if (auto after = read_data_version(conn)) after_ = *after;
    auto changed = ids_.empty() ? Result<std::vector<Event>>(std::vector<Event>{}) : load_events_by_id(conn, ids_);
    if (changed)
        changed_ = std::move(*changed);
    else
        log::error("Błąd odczytu zmienionych zdarzeń: " + changed.error().message);
    return transaction_.commit();
}

void EventChange::update_lists(DbWorkerState& state) {
    const bool patchable = state.lists_version && *state.lists_version == before_ && after_.connection &&
                           changed_ && std::all_of(changed_->begin(), changed_->end(), kept_by_reload);
    if (!patchable) {
        refresh_lists(state);
        return;
    }
    if (!ids_.empty()) patch_events(state, ids_, std::move(*changed_));
    state.lists_version = after_;
}

}  // namespace quorv::db
