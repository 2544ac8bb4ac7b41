/*
 * Looks for a stored event that already has a given key, by a linear scan comparing card, time,
 * type and marker exactly.
 */
#include "controller/event_key.h"

#include <algorithm>

namespace quorv::controller {
namespace {

bool has_key(const Event& event, const EventKey& key) {
    // A missing card matches only a missing card; temp_tag counts only when both sides have one.
    if (event.tagID.has_value() != key.card.has_value()) return false;
    if (key.card && event.temp_tag != *key.card) return false;
    return event.dateTime == key.occurred_at && event.eventType == key.type && event.eventMarker == key.marker;
}

}  // namespace

bool key_taken(const std::vector<Event>& events, const EventKey& key, std::int64_t except_id) {
    return std::any_of(events.begin(), events.end(),
                       [&](const Event& event) { return event.id != except_id && has_key(event, key); });
}

}  // namespace quorv::controller
