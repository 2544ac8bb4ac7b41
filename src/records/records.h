#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorv {

// One worker as the logic sees it; `temp_tags` is joined in from `cards` by the loader.
struct Worker {
    std::int64_t id = 0;
    std::string firstName;
    std::string lastName;
    std::string position;
    std::string department;
    std::vector<std::string> temp_tags;

    bool operator==(const Worker&) const = default;
};

// One clock event; the `temp_` fields are joined in from `cards`, `workers` and `devices` when loaded
// and are never written back.
struct Event {
    std::optional<std::int64_t> tagID;
    std::int64_t id = 0;
    std::optional<std::int64_t> workerID;
    std::string temp_workerName;
    std::string temp_tag;
    std::int32_t temp_device_model = -1;
    std::int32_t temp_device_connection = 0;
    std::string temp_device_alias;
    std::string eventType;
    std::string eventMarker;
    std::string dateTime;
    std::string eventSource;

    bool operator==(const Event&) const = default;
};

// One-line diagnostic forms, e.g. Worker { id: 7, firstName: "X", ..., temp_tags: ["123"] }.
std::string to_text(const Worker& worker);
std::string to_text(const Event& event);

}  // namespace quorv
