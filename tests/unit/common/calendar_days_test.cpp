/*
 * Checks the calendar arithmetic behind a Monday-first month grid: month lengths, the weekday a
 * month starts on, the day shown in a cell, day shifts and date texts. Hand-picked cases cover the
 * edges, and one sweep compares a whole century with std::chrono as an independent reference.
 * Weekdays count from 0 for Monday to 6 for Sunday, and day 0 stands for a blank cell.
 */
#include "common/calendar_days.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quorv {
namespace {

namespace chr = std::chrono;

TEST(CalendarDays, LeapYearsAndMonthLengths) {
    for (auto [year, leap] : {std::pair{2000, true}, {1900, false}, {2024, true}, {2100, false}, {2023, false}})
        EXPECT_EQ(is_leap_year(year), leap) << year;
    // 2000 is a leap year because 400 divides it, while 2100 is not. Months outside 1 to 12, here
    // 13 and 0, give 31 days.
    const struct {
        int year, month, days;
    } cases[] = {{2024, 2, 29}, {2023, 2, 28}, {2000, 2, 29}, {2100, 2, 28}, {2025, 4, 30}, {2025, 6, 30},
                 {2025, 9, 30}, {2025, 11, 30}, {2025, 12, 31}, {2025, 1, 31}, {2025, 13, 31}, {2025, 0, 31}};
    for (const auto& c : cases) EXPECT_EQ(days_in_month(c.year, c.month), c.days) << c.year << '-' << c.month;
}

TEST(CalendarDays, FirstWeekdayIsMondayFirst) {
    const struct {
        int year, month, weekday;
    } cases[] = {{2024, 1, 0}, {2024, 3, 4}, {2025, 2, 5}, {2025, 6, 6}, {2000, 1, 5},
                 {2099, 12, 1}, {2023, 10, 6}, {2026, 2, 6}};
    for (const auto& c : cases) EXPECT_EQ(first_weekday_of_month(c.year, c.month), c.weekday) << c.year << '-' << c.month;
}

TEST(CalendarDays, EveryMonthOf2000To2099MatchesTheGregorianCalendar) {
    for (int year = 2000; year <= 2099; ++year)
        for (unsigned month = 1; month <= 12; ++month) {
            // iso_encoding() runs from 1 for Monday to 7 for Sunday, so one is taken off to match
            // the 0 to 6 range.
            const chr::weekday first{chr::sys_days{chr::year(year) / chr::month(month) / 1}};
            ASSERT_EQ(first_weekday_of_month(year, static_cast<int>(month)), static_cast<int>(first.iso_encoding()) - 1)
                << year << '-' << month;
            ASSERT_EQ(days_in_month(year, static_cast<int>(month)),
                      static_cast<int>(static_cast<unsigned>((chr::year(year) / chr::month(month) / chr::last).day())));
        }
}

TEST(CalendarDays, CellDaysAreBlankOutsideTheMonth) {
    // The month starts on weekday 4, so cell 4 holds day 1 and cell 34 holds 34 - 4 + 1 = 31. Cell
    // 41 is the last of six rows of seven.
    for (auto [cell, day] : {std::pair{0, 0}, {3, 0}, {4, 1}, {34, 31}, {35, 0}, {41, 0}})
        EXPECT_EQ(calendar_cell_day(cell, 4, 31), day) << cell;
    EXPECT_EQ(calendar_cell_day(36, 6, 31), 31) << "a 31-day month starting on Sunday ends in the sixth row";
    EXPECT_EQ(calendar_cell_day(27, 0, 28), 28);
    EXPECT_EQ(calendar_cell_day(28, 0, 28), 0);
}

TEST(CalendarDays, ShiftedDaysCrossMonthsYearsAndLeapDays) {
    // Days are written day, month, year. 27 December plus 7 would be day 34, and taking off
    // December's 31 gives 3 January.
    const struct {
        CalendarDay from;
        int days;
        CalendarDay to;
    } cases[] = {{{15, 6, 2025}, 1, {16, 6, 2025}},   {{30, 4, 2025}, 1, {1, 5, 2025}},
                 {{1, 3, 2024}, -1, {29, 2, 2024}},   {{1, 3, 2023}, -1, {28, 2, 2023}},
                 {{27, 12, 2025}, 7, {3, 1, 2026}},   {{3, 1, 2000}, -7, {27, 12, 1999}},
                 {{29, 2, 2024}, 7, {7, 3, 2024}},    {{31, 12, 2099}, 1, {1, 1, 2100}}};
    for (const auto& c : cases)
        EXPECT_EQ(shifted_day(c.from, c.days), c.to) << c.from.day << '.' << c.from.month << '.' << c.from.year << " + " << c.days;
}

TEST(CalendarDays, DateTextOrderFollowsTheFormat) {
    // Format 1 puts the year first and 2 the month first; 0 and the unknown values 3 and -1 put
    // the day first.
    const struct {
        int format;
        const char* text;
    } cases[] = {{0, "05.03.2024"}, {1, "2024.03.05"}, {2, "03.05.2024"}, {3, "05.03.2024"}, {-1, "05.03.2024"}};
    for (const auto& c : cases) EXPECT_EQ(date_text_in_order(5, 3, 2024, c.format, "."), c.text) << c.format;
    // Day and month are padded to two digits, the year is not, and zeros are written as they are.
    EXPECT_EQ(date_text_in_order(0, 0, 0, 0, "."), "00.00.0");
    EXPECT_EQ(date_text_in_order(31, 12, 5, 1, "-"), "5-12-31");
}

}  // namespace
}  // namespace quorv
