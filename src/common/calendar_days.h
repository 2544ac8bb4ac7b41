#pragma once

#include <string>

// The month grid of the date picker (weeks start on Monday) and the order of a date's parts.
namespace quorv {

bool is_leap_year(int year);
// 29 or 28 for February, 30 for April, June, September and November, 31 for any other month.
int days_in_month(int year, int month);
// The weekday of the month's first day, 0 Monday to 6 Sunday (Sakamoto's method; a month
// outside 1-11 takes the offset of December).
int first_weekday_of_month(int year, int month);
// The day shown in grid cell `cell` (0-41, row by row), or 0 for a blank cell.
int calendar_cell_day(int cell, int first_weekday, int month_days);

struct CalendarDay {
    int day = 0;
    int month = 0;
    int year = 0;
    bool operator==(const CalendarDay&) const = default;
};
// The day `days` days after the given one (before it when negative), across months and years.
CalendarDay shifted_day(CalendarDay from, int days);

// Day, month and year joined by `separator`: format 1 year first, 2 month first, any other day
// first; day and month get a "0" below 10.
std::string date_text_in_order(int day, int month, int year, int format, const std::string& separator);

}  // namespace quorv
