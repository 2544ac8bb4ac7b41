/*
 * Checks the filter state that UiEvents and UiReports share, the saves and restores a change of it
 * leads to, and two pieces of UiEvents logic: which answers to a recorder-type check are shown,
 * and the building of the ISO date text. A value written through one object is read back through
 * the other at once, while the save and restore callbacks wait for the next turn of the event
 * loop. The fixture counts those callbacks, so a test writes, checks that nothing ran yet, calls
 * next_turn() and then reads the counters. The recorder-type and ISO tests build their own
 * SharedGlobals and so start from the defaults.
 */
#include "contract/shared_globals.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quorv {
namespace {

// Lets the deferred change handlers run.
void next_turn() { QCoreApplication::processEvents(); }

// globals has to stay declared before the two references, as members are initialised in
// declaration order and both references come out of it. gtest builds a new fixture for each test,
// so filters and counters start afresh.
struct FilterGlobals : ::testing::Test {
    SharedGlobals globals;
    UiEvents& events = globals.get<UiEvents>();
    UiReports& reports = globals.get<UiReports>();
    int saves = 0;
    int restores = 0;

    void SetUp() override {
        // Both callbacks are registered on reports, while many tests write through events. A count
        // therefore also shows that a write on the other side reaches the handler.
        reports.on_save_filters([this] { ++saves; });
        reports.on_restore_report_selection([this] { ++restores; });
    }
};

TEST_F(FilterGlobals, ReportsAliasesReachTheEventsStorageBothWays) {
    // events_count listens on events while the count below is written through reports, so it
    // checks that the change signal crosses over along with the value.
    QSignalSpy reports_start(&reports, &UiReports::start_date_changed);
    QSignalSpy events_count(&events, &UiEvents::selected_workers_count_changed);

    reports.set_start_date({1, 2, 2025});
    EXPECT_EQ(events.get_start_date(), (Date{1, 2, 2025}));
    events.set_end_date({28, 2, 2025});
    EXPECT_EQ(reports.get_end_date(), (Date{28, 2, 2025}));
    // 513 differs from the default 512, so a write that did not reach the other side would show.
    reports.set_device_type_filter(513);
    EXPECT_EQ(events.get_device_type_filter(), 513);
    events.set_worker_names({"Anna Nowak", "Jan Kowalski"});
    EXPECT_EQ(reports.get_worker_names(), (QStringList{"Anna Nowak", "Jan Kowalski"}));
    reports.set_selected_workers({0, 1});
    EXPECT_EQ(events.get_selected_workers(), (QList<int>{0, 1}));
    // Writing the default cannot tell a forwarded write from a lost one. The write of 2 further
    // down, with its signal, makes up for that.
    reports.set_selected_workers_count(1);
    EXPECT_EQ(events.get_selected_workers_count(), 1);
    events.set_selected_workers_text("Jan Kowalski");
    EXPECT_EQ(reports.get_selected_workers_text(), "Jan Kowalski");

    // The spies are read without a turn of the event loop: the change signals go out during the
    // setter, unlike the save callback.
    EXPECT_EQ(reports_start.count(), 1);
    EXPECT_EQ(events_count.count(), 0);  // 1 was already the default
    reports.set_selected_workers_count(2);
    EXPECT_EQ(events_count.count(), 1);
}

TEST_F(FilterGlobals, RangeAndRecorderTypeChangesRaiseSaveFiltersOncePerPropertyAtTheNextTurn) {
    struct Case {
        const char* name;
        Date start;
        Date end;
        int device_type;
        int expected_saves;
    };
    // The rows build on each other, so a count is the number of properties that differ from the
    // row before. The first row starts from the defaults, 1 January 2024 twice and 512: two dates
    // change and the type does not, which gives 2. The last row changes both dates and takes the
    // type from 513 back to 512, which gives 3. Reordering or inserting rows changes the expected
    // counts.
    const Case cases[] = {
        {"both dates changed", {1, 3, 2025}, {31, 3, 2025}, 512, 2},
        {"the same dates again", {1, 3, 2025}, {31, 3, 2025}, 512, 0},
        {"only the end date", {1, 3, 2025}, {30, 3, 2025}, 512, 1},
        {"only the recorder type", {1, 3, 2025}, {30, 3, 2025}, 513, 1},
        {"all three", {1, 1, 2000}, {31, 12, 2099}, 512, 3},
    };
    for (const auto& c : cases) {
        // Just the counter is reset; the filters keep the values of the row before.
        saves = 0;
        reports.set_start_date(c.start);
        reports.set_end_date(c.end);
        events.set_device_type_filter(c.device_type);
        EXPECT_EQ(saves, 0) << c.name << ": never inside the setter";
        next_turn();
        EXPECT_EQ(saves, c.expected_saves) << c.name;
    }
}

TEST_F(FilterGlobals, AWriteUndoneBeforeTheNextTurnSavesNothingAndManyWritesSaveOnce) {
    // Read back instead of written out, so the test does not depend on the default date.
    const Date original = events.get_start_date();
    events.set_start_date({5, 5, 2025});
    // Both writes change the property, yet the value at the next turn equals the one before them,
    // so there is nothing to save.
    events.set_start_date(original);
    next_turn();
    EXPECT_EQ(saves, 0);

    // Ten different dates in one turn end at 10 June, which differs from the start, and this
    // counts as one change.
    for (int day = 1; day <= 10; ++day) events.set_start_date({day, 6, 2025});
    next_turn();
    EXPECT_EQ(saves, 1);
}

TEST_F(FilterGlobals, SavedSelectionIsRestoredOnceAfterTheFirstWorkerNames) {
    // An empty list must not use up the single restore, as it holds no worker to select.
    events.set_worker_names({});
    next_turn();
    EXPECT_EQ(restores, 0);

    events.set_worker_names({"Anna Nowak"});
    EXPECT_EQ(restores, 0);
    // The flag turns true in the same deferred step as the callback, not when the names are set.
    EXPECT_FALSE(reports.get_saved_selection_applied());
    next_turn();
    EXPECT_EQ(restores, 1);
    EXPECT_TRUE(reports.get_saved_selection_applied());

    // The names change again, but the flag is already set, so a longer list does not bring a
    // second restore.
    events.set_worker_names({"Anna Nowak", "Jan Kowalski"});
    next_turn();
    EXPECT_EQ(restores, 1);
}

TEST_F(FilterGlobals, ReportWorkersTextFollowsTheFirstWorkerUntilWritten) {
    EXPECT_EQ(reports.get_report_workers_text(), "");
    events.set_worker_names({"Anna Nowak", "Jan Kowalski"});
    EXPECT_EQ(reports.get_report_workers_text(), "Anna Nowak");
    // The text follows at once, with no next_turn() in between.
    events.set_worker_names({"Zofia Zając"});
    EXPECT_EQ(reports.get_report_workers_text(), QString::fromUtf8("Zofia Zając"));

    // A write ends the following for good. The next list does not even hold Jan Kowalski, and the
    // written text still stays.
    reports.set_report_workers_text("Jan Kowalski");
    events.set_worker_names({"Anna Nowak"});
    EXPECT_EQ(reports.get_report_workers_text(), "Jan Kowalski");
}

// Only the answer to the last recorder-type check asked for shows, and not when a type was written
// (the user's pick) since that check was asked for.
TEST_F(FilterGlobals, ACheckedRecorderTypeShowsOnlyForTheLastCheckWithNoTypeWrittenSince) {
    // A case is a small script run on fresh globals, where the type in force is 512. In "two
    // checks, a pick between them" the pick sets 513, answer 1 is refused because a later check
    // exists, and answer 2 is shown because nothing was written after its check, so the type ends
    // at 512. In "a pick of the type in force" 512 is written over 512 and the answer is still
    // refused: the write counts, not a change of value.
    const struct {
        const char* name;
        std::vector<std::string> steps;  // "ask", "pick 512|513", "answer <nth check asked> 512|513"
        std::vector<bool> shown;          // per answer, in turn
        int type;                         // in force at the end
    } cases[] = {
        {"an answer", {"ask", "answer 1 513"}, {true}, 513},
        {"a pick after the check", {"ask", "pick 513", "answer 1 512"}, {false}, 513},
        {"a pick of the type in force", {"ask", "pick 512", "answer 1 513"}, {false}, 512},
        {"a pick before the check", {"pick 513", "ask", "answer 1 512"}, {true}, 512},
        {"two checks, a pick between them", {"ask", "pick 513", "ask", "answer 1 512", "answer 2 512"}, {false, true}, 512},
        {"two checks out, a pick after both", {"ask", "ask", "pick 513", "answer 1 512", "answer 2 512"}, {false, false}, 513},
        {"an answer to a check asked before the last", {"ask", "ask", "answer 1 513"}, {false}, 512},
        {"the last check's answer after the one before", {"ask", "ask", "answer 1 512", "answer 2 513"}, {false, true}, 513},
        {"an answer to a check not asked for", {"ask", "answer 2 513"}, {false}, 512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks asked for and the type written would carry over to the next case if the
        // globals were shared.
        SharedGlobals fresh;
        UiEvents& e = fresh.get<UiEvents>();
        std::vector<std::uint64_t> asked;
        std::vector<bool> shown;
        for (const std::string& step : c.steps) {
            if (step == "ask") asked.push_back(e.ask_device_type_check());
            // The pick is written through UiReports while the check is asked through UiEvents, so
            // a write on either object has to outdate the check.
            if (step.starts_with("pick ")) fresh.get<UiReports>().set_device_type_filter(std::stoi(step.substr(5)));
            if (step.starts_with("answer ")) {
                // The step is read by position: in "answer 1 513" the digit is at index 7 and the
                // type starts at index 9. A check number of two digits would not parse.
                const std::size_t nth = std::stoul(step.substr(7, 1));
                // A number beyond the checks asked for becomes the last id plus one, so "answer 2"
                // after one "ask" carries an id that was not handed to this script. An answer
                // needs at least one "ask" before it, since back() on an empty vector is
                // undefined.
                const std::uint64_t check = nth <= asked.size() ? asked[nth - 1] : asked.back() + 1;
                shown.push_back(e.show_checked_device_type(std::stoi(step.substr(9)), check));
            }
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(e.get_device_type_filter(), c.type);
    }
}

TEST(UiEventsIsoDatetime, BuildsTheZuluTextFromTheFormIndexesWithTheDayInTheMonth) {
    struct Case {
        // The year index counts from 2020 and the month index from 0, but the day is the plain day
        // of the month: 4, 9, 5 gives 2024-10-05.
        int year_index, month_index, day, hour, minute, second;
        const char* expected;
    };
    // Days out of range move to the nearest day of that month: 100 in January becomes 31, 0
    // becomes 1, and 29 in February 2023 becomes 28, while 30 in February 2024, a leap year,
    // becomes 29.
    const Case cases[] = {
        {4, 9, 5, 7, 3, 0, "2024-10-05T07:03:00Z"},   {0, 0, 1, 0, 0, 0, "2020-01-01T00:00:00Z"},
        {15, 11, 31, 23, 59, 0, "2035-12-31T23:59:00Z"}, {5, 8, 9, 9, 9, 9, "2025-09-09T09:09:09Z"},
        // the day is kept within the month
        {0, 0, 100, 0, 0, 0, "2020-01-31T00:00:00Z"},   {5, 3, 31, 8, 0, 0, "2025-04-30T08:00:00Z"},
        {3, 1, 29, 8, 0, 0, "2023-02-28T08:00:00Z"},    {4, 1, 30, 8, 0, 0, "2024-02-29T08:00:00Z"},
        {5, 0, 0, 8, 0, 0, "2025-01-01T08:00:00Z"},
    };
    SharedGlobals globals;
    auto& events = globals.get<UiEvents>();
    for (const auto& c : cases) {
        EXPECT_EQ(events.iso_datetime_text(c.year_index, c.month_index, c.day, c.hour, c.minute, c.second)
                      .toStdString(),
                  c.expected);
        // The returned text is also kept in the buffer property, which has to hold the result of
        // the latest call.
        EXPECT_EQ(events.get_iso_datetime_buffer().toStdString(), c.expected);
    }
}

}  // namespace
}  // namespace quorv
