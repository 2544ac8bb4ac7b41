/*
 * Checks the text helpers behind the reports and the rule that picks which events a report covers.
 * Dates, weekdays, durations and activity labels are compared as exact strings. Stored event times
 * must parse strictly, and an event is selected only if its worker, recorder model and UTC day
 * match the request.
 */
#include "report/event_selection.h"
#include "report/report_format.h"
#include "report_test_data.h"

#include <gtest/gtest.h>

namespace quorv::report {
namespace {

using namespace test;
using namespace std::chrono;

TEST(ReportFormatTest, DatesFollowTheDateFormat) {
    const Date feb3 = ymd(2025, 2, 3);  // a Monday
    const Date feb9 = ymd(2025, 2, 9);  // a Sunday
    // Format 0 puts the day first, 1 the year and 2 the month; an unknown number such as 7 acts as
    // 0. Formats 1 and 2 share the same short date, since it has no year.
    struct {
        unsigned format;
        const char* report, *short_date, *iso, *weekday, *short_weekday;
    } cases[] = {
        {0, "03-02-2025", "03-02", "03-02-2025", "PN 03-02-2025", "09-02 N"},
        {1, "2025-02-03", "02-03", "2025-02-03", "PN 2025-02-03", "02-09 N"},
        {2, "02-03-2025", "02-03", "02-03-2025", "PN 02-03-2025", "02-09 N"},
        {7, "03-02-2025", "03-02", "03-02-2025", "PN 03-02-2025", "09-02 N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(format_report_date(feb3, c.format), c.report);
        EXPECT_EQ(format_short_date(feb3, c.format), c.short_date);
        EXPECT_EQ(format_iso_date_text("2025-02-03", c.format), c.iso);
        EXPECT_EQ(weekday_date_text(feb3, c.format), c.weekday);
        EXPECT_EQ(short_date_weekday_text(feb9, c.format), c.short_weekday);
        // Text that is not ten characters long is returned unchanged: this one has nine and the
        // next has eleven.
        EXPECT_EQ(format_iso_date_text("2025-02-3", c.format), "2025-02-3");
        EXPECT_EQ(format_iso_date_text("2025-02-033", c.format), "2025-02-033");
    }
    // The separators of the input are not checked, so slashes are accepted and come out as
    // hyphens.
    EXPECT_EQ(format_iso_date_text("2025/02/03", 0), "03-02-2025");
    EXPECT_EQ(short_date_weekday_text(feb3, 0), "03-02 Pn");
    EXPECT_EQ(weekday_upper(ymd(2025, 2, 5)), "ŚR");
    EXPECT_EQ(weekday_mixed(ymd(2025, 2, 5)), "Śr");
}

TEST(ReportFormatTest, DurationsKeepWholeHoursAndDropSeconds) {
    EXPECT_EQ(duration_text(hours(8) + minutes(30) + seconds(45)), "08:30");
    // Hours are not carried into days, so long totals stay in hours: 125 hours and 5 minutes print
    // as 125:05.
    EXPECT_EQ(duration_text(hours(125) + minutes(5)), "125:05");
    // Seconds are cut off and not rounded, so even 59 of them give 00:00.
    EXPECT_EQ(duration_text(seconds(59)), "00:00");
    EXPECT_EQ(duration_text(hours(24)), "24:00");
    EXPECT_EQ(duration_text_seconds(hours(168) + minutes(5) + seconds(7)), "168:05:07");
    EXPECT_EQ(time_text(at("2025-02-03T07:05:59Z")), "07:05");
    EXPECT_EQ(time_text_seconds(at("2025-02-03T07:05:59Z")), "07:05:59");
    EXPECT_EQ(date_time_text(at("2025-02-03T23:59:59Z"), 0), "03-02-2025 23:59");
}

TEST(ReportFormatTest, ActivityLabelsAreExact) {
    EXPECT_EQ(activity_label("Work"), "Praca");
    EXPECT_EQ(activity_label("Break"), "Przerwa");
    EXPECT_EQ(activity_label("Remote"), "Wyj. służbowe");
    EXPECT_EQ(activity_label("Błąd"), "Błąd");
    // Labels are looked up by exact spelling, and an unknown activity gives an empty string, not
    // an error.
    EXPECT_EQ(activity_label("work"), "");
}

TEST(ReportFormatTest, EventTimesMustHaveTheStoredForm) {
    EXPECT_EQ(parse_event_time("2025-02-03T08:14:29Z"), sys_days(ymd(2025, 2, 3)) + hours(8) + minutes(14) + seconds(29));
    // The refused forms lack the final Z, use a space for the T, name 30 February, use hour 24,
    // shorten the month, start with a letter or are empty.
    for (const char* bad : {"2025-02-03T08:14:29", "2025-02-03 08:14:29Z", "2025-02-30T08:14:29Z",
                            "2025-02-03T24:00:00Z", "2025-2-03T08:14:29Z", "x025-02-03T08:14:29Z", ""})
        EXPECT_FALSE(parse_event_time(bad)) << bad;
}

TEST(ReportFormatTest, SelectionByWorkerModelAndUtcDay) {
    const Date day = ymd(2025, 3, 31);
    // The same day serves as first and last day of the range, so both bounds are inclusive. The
    // lambda asks for worker 1 throughout and varies only the event and the requested model.
    const auto selected = [&](const Event& e, std::int32_t type) {
        return report_event_in_range(e, 1, type, day, day).has_value();
    };
    EXPECT_TRUE(selected(clock_event("2025-03-31T23:30:00Z", "Start"), 513));   // UTC day, whatever local time says
    EXPECT_FALSE(selected(clock_event("2025-04-01T00:00:00Z", "Start"), 513));
    EXPECT_FALSE(selected(clock_event("2025-03-31T08:00:00Z", "Start", 513, "USB", 2), 513));
    Event no_worker = clock_event("2025-03-31T08:00:00Z", "Start");
    // The event is otherwise built like the first one selected above, so the empty worker alone
    // causes the refusal.
    no_worker.workerID.reset();
    EXPECT_FALSE(selected(no_worker, 513));
    const Event recorder513 = clock_event("2025-03-31T08:00:00Z", "Start", 513);
    EXPECT_TRUE(selected(recorder513, 513));
    // A requested model of 0 accepts the event of recorder 513, whereas 512 refuses it.
    EXPECT_TRUE(selected(recorder513, 0));
    EXPECT_FALSE(selected(recorder513, 512));
    // A hand-entered event has model -1 and source APP, so its type decides where it belongs: NA
    // goes with model 512 and not with 513.
    const Event hand_na = clock_event("2025-03-31T08:00:00Z", "NA", -1, "APP");
    EXPECT_TRUE(selected(hand_na, 512));
    EXPECT_FALSE(selected(hand_na, 513));
}

}  // namespace
}  // namespace quorv::report
