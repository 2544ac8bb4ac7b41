#pragma once

#include "records/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the database tells stored events apart by: the tag's card, the time, the type and the marker.
namespace quorv::controller {

struct EventKey {
    std::optional<std::string> card;  // the tag number of a stored card; none: stored without a card
    std::string occurred_at;
    std::string type;
    std::string marker;
};

// Whether an event other than the one with `except_id` has the key.
bool key_taken(const std::vector<Event>& events, const EventKey& key, std::int64_t except_id);

}  // namespace quorv::controller
