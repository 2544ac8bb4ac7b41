#pragma once

#include <cstdint>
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

// The recorder a download came from, as its link knows it: its model (0: unknown), its connection
// code and its alias (empty: none), as its report at the plug or discovery gives them.
struct LinkedRecorder {
    std::uint32_t model_number = 0;
    std::uint32_t connection = 0;
    std::string alias{};

    bool operator==(const LinkedRecorder&) const = default;
};

}  // namespace quorv
