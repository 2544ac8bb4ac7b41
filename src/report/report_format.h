#pragma once

#include "report/report_types.h"

#include <optional>
#include <string>
#include <string_view>

// Date, time and duration texts of the reports. `date_format`: 0 day first, 1 year first,
// 2 month first; any other value acts as 0.
namespace quorv::report {

std::string format_report_date(Date date, unsigned date_format);
std::string format_short_date(Date date, unsigned date_format);
std::string format_iso_date_text(std::string_view text, unsigned date_format);
std::string weekday_date_text(Date date, unsigned date_format);
std::string short_date_weekday_text(Date date, unsigned date_format);
std::string date_time_text(DateTime time, unsigned date_format);

// "PN".."ND" and "Pn".."N", Monday first.
std::string_view weekday_upper(Date date);
std::string_view weekday_mixed(Date date);

// YYYY-MM-DD of the UTC date.
std::string iso_date(Date date);
Date date_of(DateTime time);

std::string time_text(DateTime time);          // HH:MM
std::string time_text_seconds(DateTime time);  // HH:MM:SS
std::string duration_text(Duration duration);  // whole hours (not mod 24) : minutes
std::string duration_text_seconds(Duration duration);  // hours:minutes:seconds

std::string activity_label(std::string_view activity);

// "YYYY-MM-DDTHH:MM:SSZ" as a UTC time; nothing for any other form.
std::optional<DateTime> parse_event_time(std::string_view text);

}  // namespace quorv::report
