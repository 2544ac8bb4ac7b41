#pragma once

#include <string>

namespace quorv {

// One event read from a recorder (USB or WiFi) and not yet stored.
struct FetchedEvent {
    std::string occurred_at;   // "2025-03-14T08:05:09Z": the recorder's clock as it stands
    std::string event_marker;  // "Start", "Stop", "Remote", "Break" or "NA"
    std::string event_type;    // "RFID", "Date", "PowerON" or "Unknown"
    std::string token;         // tag number, ten upper-case hex digits

    bool operator==(const FetchedEvent&) const = default;
};

}  // namespace quorv
