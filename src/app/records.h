/*
 * Plain records for a worker and an event, with no logic of their own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorv {

struct Worker {
    std::int64_t id = 0;
    std::string firstName;
    std::string lastName;
    std::string position;
    std::string department;
    std::vector<std::string> temp_tags;
};

struct Event {
    // Optional, as is workerID, so an absent link stays distinct from an id of 0.
    std::optional<std::int64_t> tagID;
    std::int64_t id = 0;
    std::optional<std::int64_t> workerID;
    std::string temp_workerName;
    std::string temp_tag;
    // Starts at -1, while temp_device_connection starts at 0.
    std::int32_t temp_device_model = -1;
    std::int32_t temp_device_connection = 0;
    std::string temp_device_alias;
    std::string eventType;
    std::string eventMarker;
    std::string dateTime;
    std::string eventSource;
};

}  // namespace quorv
