#pragma once

#include "records/records.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorv::db {

// How an event read from a recorder fits its recorder's model; the numbers are the class codes.
enum class EventClass : int {
    consistent = 0,
    work_marker_from_512 = 1,  // "Start", "Stop", "Break" or "Remote" from a model-512 recorder
    na_from_513 = 2,           // "NA" from a model-513 recorder
    no_marker = 3,
    blank_tag = 4,
};

EventClass classify_event(std::int32_t model_number, std::string_view event_type, std::string_view event_marker,
                          std::string_view token);

// True when the tag number, trimmed of white space, is empty or only "0" characters.
bool is_blank_token(std::string_view token);

// The rule for a stored event: returns false and appends its id to `ids_to_delete` when the event's
// marker contradicts its recorder's model or its tag number is blank; "PowerON" and "Date" always pass.
bool keep_consistent_event(std::vector<std::int64_t>& ids_to_delete, const Event& event);

}  // namespace quorv::db
