/*
 * Checks two paths that report rows take: into table slots with ready display and sort texts, and
 * into sums per activity and per day. The rows come from the shared builder, so their durations
 * are given and not worked out from the times.
 */
#include "report/day_summary.h"
#include "report/report_table.h"
#include "report_test_data.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace quorv::report {
namespace {

using namespace test;
using namespace std::chrono;

const ActivityLabels kLabels{"praca", "przerwa", "praca zdalna"};

TEST(ReportTableTest, SlotsHoldCellSortAndDurationTexts) {
    quorv::test::LogCapture log;
    // The last two rows have activities without a label: "Błąd", and "work", which differs from
    // "Work" only by case. Both pass through unchanged.
    std::vector<ReportRow> rows = {
        row("Work", "2025-02-09T22:00:00Z", "2025-02-10T06:00:59Z", 8 * 3600 + 59, "uwaga"),
        row("Break", "2025-02-03T12:00:00Z", "2025-02-03T12:00:30Z", 30),
        row("Remote", "2025-02-03T08:00:00Z", "2025-02-07T12:00:00Z", 100 * 3600),
        row("Błąd", "2025-02-03T08:00:00Z", "2025-02-03T08:00:00Z", 0),
        row("work", "2025-02-03T08:00:00Z", "2025-02-03T08:00:00Z", 0),
    };
    const auto table = build_report_table(std::move(rows), kLabels, 2);
    ASSERT_EQ(table.size(), 5u);
    EXPECT_TRUE(log.contains("[INFO] Creating report field table with 5 fields"));

    // Seconds are cut off, not rounded: 8 * 3600 + 59 is 08:00:59 and shows as 08:00.
    EXPECT_EQ(table[0].duration, "08:00");
    EXPECT_EQ(table[0].start_text, "ND   02-09-2025   22:00");
    EXPECT_EQ(table[0].end_text, "PN   02-10-2025   06:00");
    // The sort text puts the year first, so comparing it as text gives time order, which the
    // month-first display text would not.
    EXPECT_EQ(table[0].start_sort, "2025-02-09   22:00");
    EXPECT_EQ(table[0].end_sort, "2025-02-10   06:00");
    EXPECT_EQ(table[0].remarks, "uwaga");
    EXPECT_EQ(table[0].activity, "praca");
    EXPECT_EQ(table[0].worker_name, "Anna Nowak");
    EXPECT_EQ(table[1].duration, "00:00");
    EXPECT_EQ(table[1].activity, "przerwa");
    // Hours do not roll over into days.
    EXPECT_EQ(table[2].duration, "100:00");
    EXPECT_EQ(table[2].activity, "praca zdalna");
    EXPECT_EQ(table[3].activity, "Błąd");
    EXPECT_EQ(table[4].activity, "work");

    EXPECT_EQ(build_report_table({}, kLabels, 0).size(), 0u);
    EXPECT_TRUE(log.contains("[INFO] Creating report field table with 0 fields"));
}

TEST(ReportTableTest, DaysSumByActivityAndCollectRemarks) {
    std::vector<ReportRow> rows = {
        row("Work", "2025-02-03T08:00:00Z", "2025-02-03T16:00:00Z", 8 * 3600, "A"),
        row("Break", "2025-02-03T12:00:00Z", "2025-02-03T12:20:00Z", 20 * 60, ""),
        row("Remote", "2025-02-03T16:00:00Z", "2025-02-03T17:00:00Z", 3600, " "),
        row("Work", "2025-02-03T17:00:00Z", "2025-02-03T17:30:00Z", 30 * 60, "B"),
        row("Błąd", "2025-02-03T18:00:00Z", "2025-02-03T18:00:00Z", 0, "  "),
        row("Work", "2025-02-04T23:00:00Z", "2025-02-05T01:00:00Z", 2 * 3600),
    };
    const ActivityTotals totals = activity_totals(rows);
    // 8 h + 30 min on the first day and 2 h on the second.
    EXPECT_EQ(totals.work, hours(10) + minutes(30));
    EXPECT_EQ(totals.breaks, minutes(20));
    EXPECT_EQ(totals.remote, hours(1));

    const auto days = summarize_days(group_rows_by_day(rows));
    ASSERT_EQ(days.size(), 2u);
    const DaySummary& first = days.at("2025-02-03");
    EXPECT_EQ(first.work, hours(8) + minutes(30));
    EXPECT_EQ(first.breaks, minutes(20));
    EXPECT_EQ(first.remote, hours(1));
    // Each kept remark is followed by a semicolon. The empty remark and the single blank add
    // nothing, while the two blanks of the "Błąd" row are kept.
    EXPECT_EQ(first.remarks, "A;B;  ;");
    EXPECT_EQ(days.at("2025-02-04").work, hours(2));  // counted on the day it starts
}

}  // namespace
}  // namespace quorv::report
