#pragma once

#include "records/records.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// The shown forms of dates and event times, and the name order of a stored full name.
// Stateless except for the process-wide date format; safe on any thread.
namespace quorv::db {

// 0 DD-MM-YYYY, 1 YYYY-MM-DD, 2 MM-DD-YYYY; any other value shows as 0. Starts at 0.
void set_date_format(std::uint32_t format);
std::uint32_t date_format();

// A ten-character YYYY-MM-DD text in the current date format; any other text unchanged.
std::string format_date(std::string_view text);
// "PN".."ND" for the date in the first ten characters; empty when they are no valid date.
std::string weekday_abbrev(std::string_view text);
// Weekday, three blanks, the date, three blanks and HH:MM of a stored date-time; texts too
// short to cut are returned unchanged.
std::string event_date_text(std::string_view text);
// The date, a blank and HH:MM of a stored date-time; texts too short to cut are returned unchanged.
std::string event_time_text(std::string_view text);

// The event's stored UTC time; 1 January 2020 00:00:00 when it cannot be read.
std::chrono::sys_seconds parse_event_time(const Event& event);

// Every character followed by U+0336, so the text shows crossed out.
std::string strike_through(std::string_view text);

// "First Last" shown in the name order: unchanged for 0, else the part after the last blank first.
std::string reorder_full_name(const std::string& text, std::uint32_t name_order);

}  // namespace quorv::db
