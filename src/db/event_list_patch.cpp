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

// True when the event list now holds what the file holds; false when only a whole reload can tell.
Result<bool> patch_events(DbWorkerState& state, const DataVersion& before, const std::vector<std::int64_t>& ids) {
    if (!state.lists_version || *state.lists_version != before) return false;
    const DataVersion after = data_version_of(state.conn);
    if (after.connection != before.connection || after.data_version != before.data_version ||
        after.schema_version != before.schema_version)
        return false;
    if (ids.empty()) return true;
    auto changed = load_events_by_id(state.conn, ids);
    if (!changed) return changed.error();
    if (!std::all_of(changed->begin(), changed->end(), kept_by_reload)) return false;

    auto events = copy_of_events(state);
    for (const std::int64_t id : ids) {
        const auto listed = std::find_if(events->begin(), events->end(), [&](const Event& e) { return e.id == id; });
        const auto read = std::find_if(changed->begin(), changed->end(), [&](const Event& e) { return e.id == id; });
        const bool has_row = read != changed->end();
        // A row whose place in the order stays is written where it is.
        if (listed != events->end() && has_row && same_place(*listed, *read)) {
            *listed = std::move(*read);
            continue;
        }
        if (listed != events->end()) events->erase(listed);
        if (has_row) events->insert(std::upper_bound(events->begin(), events->end(), *read, comes_before), std::move(*read));
    }
    replace_events(state, std::move(events));
    state.lists_version = after;
    return true;
}

}  // namespace

void refresh_after_event_change(DbWorkerState& state, const DataVersion& before, const std::vector<std::int64_t>& ids) {
    auto patched = patch_events(state, before, ids);
    if (!patched) log::error("Błąd odczytu zmienionych zdarzeń: " + patched.error().message);
    if (!patched || !*patched) refresh_lists(state);
}

}  // namespace quorv::db
