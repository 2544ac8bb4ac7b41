#pragma once

#include <string>

namespace quorv::db {

// One clock event read from a recorder and not stored yet.
struct FetchedEvent {
    std::string occurred_at;
    std::string event_marker;
    std::string event_type;
    std::string token;

    bool operator==(const FetchedEvent&) const = default;
};

}  // namespace quorv::db
