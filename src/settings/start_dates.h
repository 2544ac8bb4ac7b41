#pragma once

#include "contract/calendar_date.h"
#include "settings/settings.h"

#include <chrono>
#include <string>

namespace quorv {

class SharedGlobals;

// The first and last day of the month before `today`'s month, and of `today`'s month.
std::pair<Date, Date> previous_month_range(std::chrono::year_month_day today);
std::pair<Date, Date> current_month_range(std::chrono::year_month_day today);

// Today's UTC date into UiEvents.current_*, then the shared events/reports range: the saved one
// (with the saved recorder type) when report_start_year is not 0, else the previous month.
void apply_start_dates(const SharedGlobals& globals, const Settings& settings, std::chrono::year_month_day today);

// Today's date in UTC, and in local time (UTC when the local offset is unknown).
std::chrono::year_month_day today_utc();
std::chrono::year_month_day today_local();

// YYYY-MM-DD.
std::string iso_date_text(std::chrono::year_month_day date);

}  // namespace quorv
