// A report table that comes after the user has chosen other workers, as on a busy file: its rows
// and its name are not shown, and the report exported meanwhile is the chosen worker's, under his
// name.
#include "reports_window.h"

#include "support/db_caught_up.h"
#include "support/held_results.h"
#include "support/read_file.h"
#include "support/scripted_dialogs.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kJan = 1;
constexpr int kAnna = 2;
constexpr int kEwa = 3;

// A day of Anna's on the 513 recorder, 10:00-13:45, so that every worker's check finds 513 and her
// table differs from Jan's (08:00-16:00 and 07:00-12:30).
const char* const kAnnaOn513 =
    "INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES"
    " (2, 1, '2025-03-11T10:00:00Z', 'RFID', 'Start', 'USB'),"
    " (2, 1, '2025-03-11T13:45:00Z', 'RFID', 'Stop', 'USB');";

struct LateReportTable : ReportsWindow {
    HeldResults results;
    ScriptedDialogs::Installed dialogs;

    // Opens the page with the 513 recorder picked and nobody chosen.
    void start_held(const char* rows = kAnnaOn513) {
        extra_rows = rows;
        wrap_db_results = [this](PostToUi post) { return results.wrap(std::move(post)); };
        ASSERT_NO_FATAL_FAILURE(start());
        click(named("device_type_combo"));
        QQuickItem* entry = nullptr;
        ASSERT_TRUE(wait_until([&] { return (entry = captioned("MenuItem", "K513x")) != nullptr; }));
        click(entry);
        ASSERT_EQ(events().get_device_type_filter(), 513);
        ASSERT_TRUE(db_caught_up(*app, db));
    }
    // Chooses in the popup; the table and the recorder-type check it asks for are answered and held.
    void choose_held(const std::set<int>& ids) {
        const std::size_t before = results.waiting();
        ASSERT_NO_FATAL_FAILURE(choose_ids(ids));
        ASSERT_TRUE(wait_until([&] { return results.waiting() >= before + 2; }));
    }
    // Everything held handed on and shown.
    bool released() {
        results.release();
        return wait_until([&] { return results.all_ran(); }) && db_caught_up(*app, db);
    }
    std::set<std::string> shown_durations() {
        std::set<std::string> out;
        for (const auto& row : reports().get_report_rows().rows()) out.insert(row.duration);
        return out;
    }
};

TEST_F(LateReportTable, AnAnswerForWorkersLeftBeforeItCameChangesNeitherTheTableNorTheExportedReport) {
    const struct {
        const char* what;
        std::set<int> left;  // chosen before Jan, their answer held until he is chosen
        const char* file;
    } cases[] = {
        {"one worker's table", {kAnna}, "after_anna.csv"},
        {"two workers' table", {kAnna, kEwa}, "after_two.csv"},
    };
    ASSERT_NO_FATAL_FAILURE(start_held());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(choose_ids({}));
        ASSERT_TRUE(released());
        ASSERT_TRUE(shown_workers().empty());
        results.hold();
        ASSERT_NO_FATAL_FAILURE(choose_held(c.left));
        ASSERT_NO_FATAL_FAILURE(choose_held({kJan}));
        EXPECT_EQ(reports().get_report_workers_text(), "Jan Kowalski");

        results.pass(1);  // the table of those left; Jan's waits
        ASSERT_TRUE(wait_until([&] { return results.all_ran(); }));
        EXPECT_TRUE(shown_workers().empty()) << "the rows of those left shown with Jan chosen";
        EXPECT_EQ(reports().get_report_workers_text(), "Jan Kowalski");
        EXPECT_EQ(text_of("workers_field"), "Jan Kowalski ▼");

        const fs::path file = home() / c.file;
        dialogs->answers = {file};
        click(named("generate_report_button"));
        ASSERT_FALSE(dialogs->saves.empty());
        EXPECT_EQ(dialogs->saves.back().default_name, "JanKowalski_250301_250331");
        ASSERT_TRUE(wait_until([&] { return fs::exists(file); }));
        const std::string csv = read_file(file);
        EXPECT_NE(csv.find("Pracownik: Jan Kowalski Okres:"), std::string::npos) << csv;
        EXPECT_EQ(csv.find("Anna"), std::string::npos) << csv;
        for (const char* his : {"16:00", "12:30", "05:30"})
            EXPECT_NE(csv.find(his), std::string::npos) << his << "\n" << csv;
        EXPECT_EQ(csv.find("13:45"), std::string::npos) << "Anna's day\n" << csv;

        ASSERT_TRUE(released());
        EXPECT_EQ(shown_workers(), (std::vector<std::string>{"Jan Kowalski", "Jan Kowalski"}));
        EXPECT_EQ(shown_durations(), (std::set<std::string>{"08:00", "05:30"}));
        EXPECT_EQ(reports().get_report_workers_text(), "Jan Kowalski");
    }
}

// Jan's events all lie on the 513 recorder, Anna's on the 512 one. The answer to a recorder-type
// check asked for before the last one comes while the last is still out: the type stays, and the
// report made meanwhile holds Jan's hours.
TEST_F(LateReportTable, AnAnswerToACheckAskedBeforeTheLastLeavesTheRecorderTypeOfTheChosenWorker) {
    const auto choose_march = [&] {
        const std::size_t before = results.waiting();
        click(named("range_previous_month_button"));  // March, from 10-04-2025
        ASSERT_TRUE(wait_until([&] { return results.waiting() >= before + 1; }));
    };
    const struct {
        const char* what;
        const char* range;               // set with nobody chosen
        std::function<void()> earlier;  // asks the check left behind, its answer held
        std::function<void()> newest;   // asks the last check, its answer held
        const char* file;
    } cases[] = {
        {"Anna chosen, then Jan", "range_previous_month_button", [&] { choose_held({kAnna}); },
         [&] { choose_held({kJan}); }, "after_anna.csv"},
        {"Jan chosen in April, then March", "range_current_month_button", [&] { choose_held({kJan}); }, choose_march,
         "after_april.csv"},
    };
    ASSERT_NO_FATAL_FAILURE(start_held(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(choose_ids({}));
        click(named(c.range));
        ASSERT_TRUE(released());
        ASSERT_EQ(events().get_device_type_filter(), 513);
        results.hold();
        ASSERT_NO_FATAL_FAILURE(c.earlier());
        ASSERT_NO_FATAL_FAILURE(c.newest());
        ASSERT_EQ(events().get_start_date(), (Date{1, 3, 2025}));

        results.pass(3);  // the earlier choice's table, the snapshot after it, its check; the last check waits
        ASSERT_TRUE(wait_until([&] { return results.all_ran(); }));
        EXPECT_EQ(events().get_device_type_filter(), 513) << "the earlier check's 512 shown";

        const fs::path file = home() / c.file;
        dialogs->answers = {file};
        click(named("generate_report_button"));
        ASSERT_TRUE(wait_until([&] { return fs::exists(file); }));
        const std::string csv = read_file(file);
        EXPECT_NE(csv.find("Pracownik: Jan Kowalski Okres:"), std::string::npos) << csv;
        for (const char* his : {"16:00", "12:30", "05:30"})
            EXPECT_NE(csv.find(his), std::string::npos) << his << "\n" << csv;

        ASSERT_TRUE(released());
        EXPECT_EQ(events().get_device_type_filter(), 513);
        EXPECT_EQ(shown_durations(), (std::set<std::string>{"08:00", "05:30"}));
    }
}

// Anna is chosen, then nobody, before the answers for her come: neither her rows nor the recorder
// type her check found are shown.
TEST_F(LateReportTable, AnAnswerForAWorkerLeftForNobodyLeavesTheTableEmptyAndTheRecorderType) {
    const struct {
        const char* what;
        const char* range;
    } cases[] = {
        {"March: her day on the 513 recorder, rows in her table", "range_previous_month_button"},
        {"April: none of her events, so her check finds the 512 type", "range_current_month_button"},
    };
    ASSERT_NO_FATAL_FAILURE(start_held());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        click(named(c.range));
        ASSERT_TRUE(released());
        ASSERT_EQ(events().get_device_type_filter(), 513);
        results.hold();
        ASSERT_NO_FATAL_FAILURE(choose_held({kAnna}));
        ASSERT_NO_FATAL_FAILURE(choose_ids({}));
        ASSERT_TRUE(wait_until([&] { return text_of("workers_field") == "Wybrano 0 pracowników ▼"; }));
        results.pass(1);  // Anna's table
        ASSERT_TRUE(wait_until([&] { return results.all_ran(); }));
        EXPECT_TRUE(shown_workers().empty()) << "Anna's rows shown with nobody chosen";
        EXPECT_EQ(reports().get_report_workers_text(), "");
        ASSERT_TRUE(released());
        EXPECT_TRUE(shown_workers().empty());
        EXPECT_EQ(events().get_device_type_filter(), 513) << "the type of Anna's check shown with nobody chosen";
    }
}

}  // namespace
}  // namespace quorv::test
