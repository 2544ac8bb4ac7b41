/*
 * Does the date arithmetic for a month grid and writes dates as text. A grid needs three steps:
 * the weekday of the first day and the length of the month are worked out, and both then go into
 * the function that gives each cell its day.
 */
#include "common/calendar_days.h"

#include <chrono>

namespace quorv {
namespace {

// Rounded down, unlike C++'s division towards zero.
int floor_div(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
// The second remainder lifts negative results: -1 with 7 gives 6, where % alone gives -1.
int non_negative_mod(int a, int b) { return ((a % b) + b) % b; }

std::string two_digits(int value) {
    std::string text = std::to_string(value);
    if (value < 10) text.insert(text.begin(), '0');
    return text;
}

std::string joined(const std::string& a, const std::string& b, const std::string& c, const std::string& separator) {
    std::string text;
    text.append(a).append(separator).append(b).append(separator).append(c);
    return text;
}

}  // namespace

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    if (month == 2) return is_leap_year(year) ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    return 31;
}

int first_weekday_of_month(int year, int month) {
    static constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2};
    const int t = month >= 1 && month <= 11 ? offsets[month - 1] : 4;
    // January and February count with the year before, so that a leap day shifts only the months
    // after it.
    const int y = month < 3 ? year - 1 : year;
    // March 2024: 2024 + 506 - 20 + 5 + 2 + 1 = 2518, which leaves 5, Friday when Sunday is 0; the
    // next line turns it into 4.
    const int sunday_first = non_negative_mod(y + floor_div(y, 4) - floor_div(y, 100) + floor_div(y, 400) + t + 1, 7);
    return sunday_first == 0 ? 6 : sunday_first - 1;
}

int calendar_cell_day(int cell, int first_weekday, int month_days) {
    // With first weekday 4 and 31 days, cell 4 shows 1, cell 34 shows 31 and cell 35 is blank.
    const int day = cell - first_weekday + 1;
    return day >= 1 && day <= month_days ? day : 0;
}

CalendarDay shifted_day(CalendarDay from, int days) {
    namespace chr = std::chrono;
    const chr::year_month_day date{chr::year(from.year) / chr::month(static_cast<unsigned>(from.month)) /
                                   chr::day(static_cast<unsigned>(from.day))};
    // Goes through a plain count of days, which handles month ends and leap years: 31 December
    // 2024 plus 1 gives 1 January 2025.
    const chr::year_month_day shifted{chr::sys_days{date} + chr::days{days}};
    return {static_cast<int>(static_cast<unsigned>(shifted.day())), static_cast<int>(static_cast<unsigned>(shifted.month())),
            static_cast<int>(shifted.year())};
}

std::string date_text_in_order(int day, int month, int year, int format, const std::string& separator) {
    const std::string d = two_digits(day);
    const std::string m = two_digits(month);
    const std::string y = std::to_string(year);
    if (format == 1) return joined(y, m, d, separator);
    if (format == 2) return joined(m, d, y, separator);
    return joined(d, m, y, separator);
}

}  // namespace quorv
