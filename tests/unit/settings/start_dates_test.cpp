/*
 * Checks the date ranges set at start and the text form of a date. apply_start_dates receives
 * today as an argument, so results do not depend on the clock; it fills both UiEvents and
 * UiReports, from the saved range or else from previous_month_range.
 */
#include "contract/shared_globals.h"
#include "settings/start_dates.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

using namespace std::chrono;

TEST(StartDates, PreviousMonthRanges) {
    const struct {
        year_month_day today;
        // Date lists day, month, year: {1, 12, 2025} is 1 December 2025.
        Date first, last;
    } cases[] = {
        {2026y / January / 15, {1, 12, 2025}, {31, 12, 2025}},
        {2028y / March / 1, {1, 2, 2028}, {29, 2, 2028}},
        {2027y / March / 31, {1, 2, 2027}, {28, 2, 2027}},
        {2026y / May / 2, {1, 4, 2026}, {30, 4, 2026}},
        {2026y / August / 9, {1, 7, 2026}, {31, 7, 2026}},
    };
    for (const auto& c : cases) {
        // January must step back a year, and February ends on the 29th in 2028 but on the 28th in
        // 2027. From 31 March, moving only the month would give the invalid 31 February, so
        // today's day must not be carried over.
        const auto [first, last] = previous_month_range(c.today);
        EXPECT_EQ(first, c.first) << static_cast<int>(c.today.year()) << "-" << static_cast<unsigned>(c.today.month());
        EXPECT_EQ(last, c.last) << static_cast<int>(c.today.year()) << "-" << static_cast<unsigned>(c.today.month());
    }
}

TEST(StartDates, SavedRangeOnlyWhenItsStartYearIsSet) {
    SharedGlobals globals;
    auto& events = globals.get<UiEvents>();
    Settings settings;
    // Year 0 marks the range as not saved, whatever month, day or end year say. The saved device
    // type 513 is then ignored too.
    settings.report_start_year = 0;
    settings.report_start_month = 5;
    settings.report_start_day = 3;
    settings.report_end_year = 2025;
    settings.report_device_type = 513;
    apply_start_dates(globals, settings, 2026y / January / 15);
    EXPECT_EQ(events.get_start_date(), (Date{1, 12, 2025}));
    EXPECT_EQ(events.get_end_date(), (Date{31, 12, 2025}));
    EXPECT_EQ(events.get_device_type_filter(), 512);  // keeps its default
    EXPECT_EQ(events.get_current_year(), 2026);
    EXPECT_EQ(events.get_current_month(), 1);
    EXPECT_EQ(events.get_current_day(), 15);

    // Emptied so nothing from the first half remains. The globals are kept, so the saved range
    // must overwrite the previous month set before.
    settings = {};
    settings.report_start_year = 2025;
    settings.report_start_month = 2;
    settings.report_start_day = 3;
    settings.report_end_year = 2025;
    settings.report_end_month = 4;
    settings.report_end_day = 30;
    settings.report_device_type = 513;
    apply_start_dates(globals, settings, 2026y / January / 15);
    EXPECT_EQ(globals.get<UiReports>().get_start_date(), (Date{3, 2, 2025}));
    EXPECT_EQ(globals.get<UiReports>().get_end_date(), (Date{30, 4, 2025}));
    EXPECT_EQ(globals.get<UiReports>().get_device_type_filter(), 513);
}

// Month and day are padded to two digits, 3 to 03 and 7 to 07.
TEST(StartDates, IsoDateText) { EXPECT_EQ(iso_date_text(2026y / March / 7), "2026-03-07"); }

}  // namespace
}  // namespace quorv
