/*
 * Feeds lists of clock events to compute_worker_intervals and compares the resulting rows of work,
 * breaks, exits and errors with a table. Each case carries its own model, limits and date range,
 * and the test body turns these into a request and passes the events in newest first. Model 513 is
 * driven by the event types, while model 512 pairs swipes in turn, so the two follow different
 * rounding, midnight and error rules. A separate test covers how a day's total is put together
 * from work, breaks and remote time.
 */
#include "report/intervals.h"
#include "report_test_data.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorv::report {
namespace {

using namespace test;
using std::chrono::hours;

constexpr const char* kNow = "";  // the open row keeps the time it was made at

// One row that a case must produce, with times in the stored event form so that the table reads
// like its input.
struct Expected {
    std::string activity;
    std::string start;
    std::string end;
    // Stated separately because it is not always end minus start: error rows and open sessions
    // count 0 seconds even when their two times differ.
    std::int64_t seconds;
    std::string remarks;
};

// One scenario: the request settings, the events and the complete list of rows expected, in order.
struct Case {
    std::string name;
    // The requested recorder model, which also selects the rules: 513 follows Start, Break, Remote
    // and Stop, 512 pairs swipes, and 514 yields no rows.
    std::int32_t device_type;
    // The events that count are listed oldest first for reading; the test reverses the list before
    // the call.
    std::vector<Event> events;
    // Flags a work row only when it is longer than this: exactly 8 hours against a limit of 8
    // passes. Model 512 rows are not flagged, as its cases use a limit of 1 with rows of 8 hours.
    std::int64_t work_limit_hours;
    // In minutes, with 0 switching the warning off. A break must exceed it, so 45 minutes warns at
    // 30 but not at 45.
    std::int64_t max_break_warning;
    // The first and last day are both part of the range, judged by the event time before rounding.
    Date from;
    Date to;
    std::vector<Expected> rows;
};

// Most cases use this three-day range, so an open 513 session in them ends at 00:00 on 5 March.
const Date kMar3 = ymd(2025, 3, 3);
const Date kMar5 = ymd(2025, 3, 5);

// For model 513 times are rounded to the minute before the duration is taken. In the first case
// 07:58:30 becomes 07:59 and 16:02:29 becomes 16:02, which gives 8 hours 3 minutes, or 28980
// seconds, and passes the 8-hour limit. Model 512 keeps the seconds: 07:00:15 to 15:00:20 gives
// 28805.
std::vector<Case> cases() {
    // Prefixes for two consecutive days, needed because the same mistake reads differently across
    // midnight: a second Start on the same day is a double Start, while one on the next day means
    // a missing Stop.
    const std::string d = "2025-03-03T";
    const std::string next = "2025-03-04T";
    // A second Start closes the open work as an error row of 0 seconds and begins anew, whereas a
    // second Break or Remote keeps the first start and only adds a remark: breaks at 10:00 and
    // 10:30 with a Stop at 11:00 give one row of 3600 seconds. A 512 pair that crosses midnight is
    // cut at 23:59:59, so 22:00 gives 7199 seconds, and the morning swipe opens a new row. In the
    // range case 23:59:45 on the last day is selected first and rounded to the next midnight
    // afterwards, giving 48 hours.
    return {
        {"limit exceeded at 8 h; :30 rounds up, :29 down",
         513,
         {clock_event(d + "07:58:30Z", "Start"), clock_event(d + "16:02:29Z", "Stop")},
         8, 0, kMar3, kMar5,
         {{"Work", d + "07:59:00Z", d + "16:02:00Z", 8 * 3600 + 180,
           "Błąd: przekroczono maksymalny czas pracy bez przerwy"}}},
        {"limit not exceeded at 9 h",
         513,
         {clock_event(d + "07:58:40Z", "Start"), clock_event(d + "16:02:10Z", "Stop")},
         9, 0, kMar3, kMar5,
         {{"Work", d + "07:59:00Z", d + "16:02:00Z", 8 * 3600 + 180, ""}}},
        {"exactly the limit is not flagged",
         513,
         {clock_event(d + "08:00:00Z", "Start"), clock_event(d + "16:00:00Z", "Stop")},
         8, 0, kMar3, kMar5,
         {{"Work", d + "08:00:00Z", d + "16:00:00Z", 8 * 3600, ""}}},
        {"break warning 30 warns about 45 min",
         513,
         {clock_event(d + "08:00:00Z", "Start"), clock_event(d + "12:00:00Z", "Break"),
          clock_event(d + "12:45:00Z", "Start"), clock_event(d + "16:00:00Z", "Stop")},
         24, 30, kMar3, kMar5,
         {{"Work", d + "08:00:00Z", d + "12:00:00Z", 4 * 3600, ""},
          {"Break", d + "12:00:00Z", d + "12:45:00Z", 45 * 60, "Ostrzeżenie: czas przerwy przekroczył 45min"},
          {"Work", d + "12:45:00Z", d + "16:00:00Z", 3 * 3600 + 15 * 60, ""}}},
        {"break warning 45 keeps quiet",
         513,
         {clock_event(d + "08:00:00Z", "Start"), clock_event(d + "12:00:00Z", "Break"),
          clock_event(d + "12:45:00Z", "Start"), clock_event(d + "16:00:00Z", "Stop")},
         24, 45, kMar3, kMar5,
         {{"Work", d + "08:00:00Z", d + "12:00:00Z", 4 * 3600, ""},
          {"Break", d + "12:00:00Z", d + "12:45:00Z", 45 * 60, ""},
          {"Work", d + "12:45:00Z", d + "16:00:00Z", 3 * 3600 + 15 * 60, ""}}},
        {"break warning 0 is off",
         513,
         {clock_event(d + "08:00:00Z", "Start"), clock_event(d + "12:00:00Z", "Break"),
          clock_event(d + "12:45:00Z", "Start")},
         24, 0, kMar3, kMar5,
         {{"Work", d + "08:00:00Z", d + "12:00:00Z", 4 * 3600, ""},
          {"Break", d + "12:00:00Z", d + "12:45:00Z", 45 * 60, ""},
          {"Work", d + "12:45:00Z", "2025-03-05T00:00:00Z", 0, "Błąd: brak Stop (sesja niezamknięta)"}}},
        {"break closed by Stop",
         513,
         {clock_event(d + "08:00:00Z", "Start"), clock_event(d + "12:00:00Z", "Break"),
          clock_event(d + "12:40:00Z", "Stop")},
         24, 30, kMar3, kMar5,
         {{"Work", d + "08:00:00Z", d + "12:00:00Z", 4 * 3600, ""},
          {"Break", d + "12:00:00Z", d + "12:40:00Z", 40 * 60, "Ostrzeżenie: czas przerwy przekroczył 40min"}}},
        {"missing Stop before the next day's Start",
         513,
         {clock_event(d + "08:00:00Z", "Start"), clock_event(next + "08:00:00Z", "Start"),
          clock_event(next + "16:00:00Z", "Stop")},
         24, 0, kMar3, kMar5,
         {{"Błąd", d + "08:00:00Z", next + "08:00:00Z", 0, "Błąd: brak Stop przed kolejnym Start"},
          {"Work", next + "08:00:00Z", next + "16:00:00Z", 8 * 3600, ""}}},
        {"double Start on one day",
         513,
         {clock_event(d + "08:00:00Z", "Start"), clock_event(d + "09:00:00Z", "Start"),
          clock_event(d + "16:00:00Z", "Stop")},
         24, 0, kMar3, kMar5,
         {{"Błąd", d + "08:00:00Z", d + "09:00:00Z", 0, "Błąd:podwójny Start"},
          {"Work", d + "09:00:00Z", d + "16:00:00Z", 7 * 3600, ""}}},
        {"double Break keeps the first start",
         513,
         {clock_event(d + "08:00:00Z", "Start"), clock_event(d + "10:00:00Z", "Break"),
          clock_event(d + "10:30:00Z", "Break"), clock_event(d + "11:00:00Z", "Stop")},
         24, 0, kMar3, kMar5,
         {{"Work", d + "08:00:00Z", d + "10:00:00Z", 2 * 3600, ""},
          {"Break", d + "10:00:00Z", d + "11:00:00Z", 3600, "Błąd: podwójna Przerwa"}}},
        {"remote exit, double remote and lone Stop",
         513,
         {clock_event(d + "07:00:00Z", "Stop"), clock_event(d + "08:00:00Z", "Start"),
          clock_event(d + "10:00:00Z", "Remote"), clock_event(d + "10:10:00Z", "Remote"),
          clock_event(d + "11:00:00Z", "Start"), clock_event(d + "12:00:00Z", "NA"),
          clock_event(d + "16:00:00Z", "Stop")},
         24, 0, kMar3, kMar5,
         {{"Błąd", d + "07:00:00Z", d + "07:00:00Z", 0, "Błąd: Stop bez poprzedzającego Start"},
          {"Work", d + "08:00:00Z", d + "10:00:00Z", 2 * 3600, ""},
          {"Remote", d + "10:00:00Z", d + "11:00:00Z", 3600, "Błąd: podwójne wyjście na pracę Zdalną"},
          {"Work", d + "11:00:00Z", d + "16:00:00Z", 5 * 3600, ""}}},
        {"Break and Remote while idle",
         513,
         {clock_event(d + "08:00:00Z", "Break"), clock_event(d + "08:30:00Z", "Stop"),
          clock_event(d + "09:00:00Z", "Remote"), clock_event(d + "09:30:00Z", "Stop")},
         24, 0, kMar3, kMar5,
         {{"Break", d + "08:00:00Z", d + "08:30:00Z", 1800, "Błąd: Przerwa bez poprzedzającego Start"},
          {"Remote", d + "09:00:00Z", d + "09:30:00Z", 1800, "Błąd: Zdalny bez poprzedzającego Start"}}},
        {"open session at the range end ends at the last day's midnight",
         513,
         {clock_event("2025-03-31T08:00:00Z", "Start")},
         24, 0, ymd(2025, 3, 1), ymd(2025, 3, 31),
         {{"Work", "2025-03-31T08:00:00Z", "2025-03-31T00:00:00Z", 0, "Błąd: brak Stop (sesja niezamknięta)"}}},
        {"a deleted event changes nothing",
         513,
         {clock_event(d + "08:00:00Z", "Start"), clock_event(d + "12:00:00Z", "Stop", 513, "DELETED"),
          clock_event(d + "16:00:00Z", "Stop")},
         24, 0, kMar3, kMar5,
         {{"Work", d + "08:00:00Z", d + "16:00:00Z", 8 * 3600, ""}}},
        {"range bounds: 00:00:00 of the first day in, 23:59:59 of the day before out, "
         "23:59:45 of the last day in and rounded onto the next day",
         513,
         {clock_event("2025-03-02T23:59:59Z", "Stop"), clock_event(d + "00:00:00Z", "Start"),
          clock_event(next + "23:59:45Z", "Stop"), clock_event("2025-03-05T00:00:00Z", "Start")},
         24, 0, kMar3, ymd(2025, 3, 4),
         {{"Work", d + "00:00:00Z", "2025-03-05T00:00:00Z", 48 * 3600,
           "Błąd: przekroczono maksymalny czas pracy bez przerwy"}}},
        {"513: hand-entered events with a marker count, others of model 512 do not",
         513,
         {clock_event(d + "08:00:00Z", "Start", -1, "APP"), clock_event(d + "12:00:00Z", "Stop", 512),
          clock_event(d + "13:00:00Z", "NA", -1, "APP"), clock_event(d + "16:00:00Z", "Stop", 513),
          clock_event(d + "09:00:00Z", "Stop", 513, "USB", 2)},
         24, 0, kMar3, kMar5,
         {{"Work", d + "08:00:00Z", d + "16:00:00Z", 8 * 3600, ""}}},
        {"512: same-day pair, and a third swipe stays open",
         512,
         {clock_event(d + "07:00:15Z", "NA", 512), clock_event(d + "15:00:20Z", "NA", 512),
          clock_event(d + "16:00:00Z", "NA", 512)},
         1, 0, kMar3, kMar5,
         {{"Work", d + "07:00:15Z", d + "15:00:20Z", 8 * 3600 + 5, ""}, {"Work", d + "16:00:00Z", kNow, 0, ""}}},
        {"512: across midnight ends at 23:59:59 with Brak STOP",
         512,
         {clock_event(d + "22:00:00Z", "NA", 512), clock_event(next + "06:00:00Z", "NA", 512),
          clock_event(next + "14:00:00Z", "NA", 512)},
         1, 0, kMar3, kMar5,
         {{"Work", d + "22:00:00Z", d + "23:59:59Z", 2 * 3600 - 1, "Brak STOP"},
          {"Work", next + "06:00:00Z", next + "14:00:00Z", 8 * 3600, ""}}},
        {"512: hand-entered events without a marker count, model 513 and marked ones do not",
         512,
         {clock_event(d + "08:00:00Z", "NA", -1, "APP"), clock_event(d + "09:00:00Z", "Start", 513),
          clock_event(d + "10:00:00Z", "Start", -1, "APP"), clock_event(d + "16:00:00Z", "NA", 512)},
         1, 0, kMar3, kMar5,
         {{"Work", d + "08:00:00Z", d + "16:00:00Z", 8 * 3600, ""}}},
        {"another model gives no rows",
         514,
         {clock_event(d + "08:00:00Z", "Start", 514), clock_event(d + "16:00:00Z", "Stop", 514)},
         24, 0, kMar3, kMar5,
         {}},
        {"a time without the final Z is never selected",
         513,
         {clock_event("2025-03-03T08:00:00", "Start"), clock_event(d + "16:00:00Z", "Stop")},
         24, 0, kMar3, kMar5,
         {{"Błąd", d + "16:00:00Z", d + "16:00:00Z", 0, "Błąd: Stop bez poprzedzającego Start"}}},
    };
}

TEST(IntervalsTest, TableOfCases) {
    for (const Case& c : cases()) {
        // The case name and, further down, the row number are added to failure messages, since the
        // same checks run for the whole table.
        SCOPED_TRACE(c.name);
        ReportRequest request;
        request.device_type = c.device_type;
        request.date_from = c.from;
        request.date_to = c.to;
        request.work_limit = hours(c.work_limit_hours);
        request.max_break_warning = c.max_break_warning;
        // The events come newest first, as the database gives them.
        std::vector<Event> events(c.events.rbegin(), c.events.rend());

        // The clock is read on both sides of the call because an open 512 row ends at the current
        // time, which the table cannot state. Flooring matters: a reading of 10:00:00.7 would
        // otherwise lie after an end stored as 10:00:00.
        const auto before = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        const std::vector<ReportRow> rows = compute_worker_intervals(1, "Anna Nowak", WorkerEvents(events), request);
        const auto after = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());

        // This has to stop the test on a mismatch, because the loop below uses the same index for
        // both lists.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            const Expected& e = c.rows[i];
            EXPECT_EQ(rows[i].activity, e.activity);
            EXPECT_EQ(rows[i].start, at(e.start));
            // An expected end left empty marks the open 512 row, so its end is only required to
            // fall between the two clock readings.
            if (e.end.empty()) {
                EXPECT_GE(rows[i].end, before);
                EXPECT_LE(rows[i].end, after);
            } else {
                EXPECT_EQ(rows[i].end, at(e.end));
            }
            EXPECT_EQ(rows[i].duration.count(), e.seconds);
            EXPECT_EQ(rows[i].remarks, e.remarks);
            // The worker's number and name must be carried over from the call into error rows as
            // well as normal ones.
            EXPECT_EQ(rows[i].worker_id, 1);
            EXPECT_EQ(rows[i].worker_name, "Anna Nowak");
            // The card is not an argument of the call, so it has to come from the events
            // themselves.
            EXPECT_EQ(rows[i].card, "TAG1");
        }
    }
}

TEST(IntervalsTest, DayTotalCountsBreaksUpToTheCapAndRemoteWhenAsked) {
    // The 20-minute break lies between the two caps used below, 15 and 30 minutes, so one cap cuts
    // it and the other leaves it whole.
    const Duration work = hours(8), breaks = std::chrono::minutes(20), remote = hours(1);
    // 8 hours of work, 15 of the 20 break minutes and 1 hour of remote time give 9:15.
    EXPECT_EQ(day_total(work, breaks, remote, true, true, 15), hours(9) + std::chrono::minutes(15));
    EXPECT_EQ(day_total(work, breaks, remote, true, true, 30), hours(9) + std::chrono::minutes(20));
    // The first flag governs breaks: with it off, work and remote time give 9 hours and the cap
    // has no effect.
    EXPECT_EQ(day_total(work, breaks, remote, false, true, 30), hours(9));
    // The second flag governs remote time: with it off, only the capped break is added to the 8
    // hours.
    EXPECT_EQ(day_total(work, breaks, remote, true, false, 15), hours(8) + std::chrono::minutes(15));
    EXPECT_EQ(day_total(work, breaks, remote, false, false, 30), hours(8));
}

}  // namespace
}  // namespace quorv::report
