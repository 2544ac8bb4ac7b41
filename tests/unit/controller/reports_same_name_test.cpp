// Two workers of one display name on the reports page, through the real window and database
// worker: the one chosen in the worker popup gets his own hours in the table and in every file.
#include "reports_window.h"

#include "settings/settings_store.h"
#include "support/read_file.h"
#include "support/scripted_dialogs.h"
#include "unit/report/report_files.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;

// A second Jan Kowalski (4, a storeman) with one short day on the 513 recorder; the first works
// 08:00-16:00 and 07:00-12:30, Ewa 06:00-16:00.
const char* const kSecondJan =
    "INSERT INTO workers (id, first_name, last_name, position, department) VALUES (4, 'Jan', 'Kowalski', 'Magazynier', '');"
    "INSERT INTO cards (token, worker_id) VALUES ('444', 4);"
    "INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES"
    " ((SELECT id FROM cards WHERE token = '444'), 1, '2025-03-10T09:00:00Z', 'RFID', 'Start', 'USB'),"
    " ((SELECT id FROM cards WHERE token = '444'), 1, '2025-03-10T11:15:00Z', 'RFID', 'Stop', 'USB');";

// Adds scripted file dialogs to the reports window, so a test can queue the path that a save
// dialog returns before it clicks a report button.
struct SameNameReports : ReportsWindow {
    ScriptedDialogs::Installed dialogs;

    // A multiset leaves row order out of the comparison but still counts two rows of equal
    // duration as two.
    std::multiset<std::string> shown_durations() {
        std::multiset<std::string> out;
        for (const auto& row : reports().get_report_rows().rows()) out.insert(row.duration);
        return out;
    }
    static bool holds_all(const std::string& text, const std::vector<std::string>& parts) {
        for (const auto& part : parts)
            if (text.find(part) == std::string::npos) return false;
        return true;
    }
    // An empty text passes this check, so callers pair it with holds_all, which fails on an empty
    // text when parts are given.
    static bool holds_none(const std::string& text, const std::vector<std::string>& parts) {
        for (const auto& part : parts)
            if (text.find(part) != std::string::npos) return false;
        return true;
    }
    // Waits for the file the database worker writes (renamed into place whole) and reads it.
    std::string written(const fs::path& file, const std::function<std::string(const fs::path&)>& read) {
        // A missing file is recorded as a failure without stopping the test: the empty string
        // returned then fails the caller's holds_all.
        EXPECT_TRUE(wait_until([&] { return fs::exists(file); })) << file;
        return fs::exists(file) ? read(file) : std::string();
    }
};

TEST_F(SameNameReports, TheChosenOneOfTwoWorkersOfOneNameGetsHisOwnHoursInTheTableAndEveryFile) {
    // Must be set before start(), which appends it to the fixture SQL when it seeds the database.
    extra_rows = kSecondJan;
    start();
    // start() returns once three names are listed, so the fourth worker's id is awaited
    // separately.
    ASSERT_TRUE(wait_until([&] { return reports().get_report_worker_ids().contains(4); }));
    ASSERT_EQ(events().get_worker_names().count("Jan Kowalski"), 2);
    const struct {
        int id;
        std::multiset<std::string> durations;  // of his rows in the table
        std::vector<std::string> own, others;  // times found only in his report, and only in the other's
    } cases[] = {
        {1, {"08:00", "05:30"}, {"12:30", "05:30"}, {"11:15", "02:15"}},
        {4, {"02:15"}, {"11:15", "02:15"}, {"12:30", "05:30"}},
    };
    // The range 1 to 31 March 2025 that start() sets, each date as two-digit year, month and day.
    const std::string stamps = "_250301_250331";
    const auto text = [](const fs::path& file) { return read_file(file); };
    const auto sheets = [](const fs::path& file) { return report::test::read_workbook(file).dump(); };
    const auto pdf = [](const fs::path& file) { return report::test::pdf_text(file); };
    for (const auto& c : cases) {
        SCOPED_TRACE("Jan Kowalski #" + std::to_string(c.id));
        // Both workers get the same default file names, and written() checks only that a file
        // exists: in a shared folder the second case could read the first one's report.
        const fs::path out = home() / ("out" + std::to_string(c.id));
        fs::create_directories(out);

        // Chosen by id through the popup: choose() matches by name and would flag both workers.
        ASSERT_NO_FATAL_FAILURE(choose_ids({c.id}));
        EXPECT_TRUE(wait_until([&] { return shown_durations() == c.durations; }));
        EXPECT_EQ(text_of("workers_field"), "Jan Kowalski ▼");
        // The field's caption is the same for both workers, so the stored id shows which one was
        // taken.
        EXPECT_EQ(load_settings().report_selected_worker_ids, std::vector<std::int64_t>{c.id});
        dialogs->answers = {out / "jan.csv"};
        click(named("generate_report_button"));
        ASSERT_EQ(dialogs->saves.back().default_name, "JanKowalski" + stamps);
        const std::string csv = written(out / "jan.csv", text);
        EXPECT_TRUE(holds_all(csv, c.own) && holds_none(csv, c.others)) << csv;

        ASSERT_NO_FATAL_FAILURE(choose_ids({c.id, 3}));  // with Ewa
        ASSERT_TRUE(wait_until([&] { return named("separate_reports_button") != nullptr; }));
        // Ewa's 06:00-16:00 adds one row of 10:00, so worker 4's case expects 02:15 and 10:00.
        std::multiset<std::string> with_ewa = c.durations;
        with_ewa.insert("10:00");
        EXPECT_TRUE(wait_until([&] { return shown_durations() == with_ewa; }));
        // Separate reports are looked for in this path's folder under names built from worker and
        // dates, not as x.xlsx.
        dialogs->answers = {out / "x.xlsx"};
        click(named("separate_reports_button"));
        const std::string workbook = written(out / ("JanKowalski" + stamps + ".xlsx"), sheets);
        EXPECT_TRUE(holds_all(workbook, c.own) && holds_none(workbook, c.others)) << workbook;
        EXPECT_TRUE(wait_until([&] { return fs::exists(out / ("Ewa" + stamps + ".xlsx")); }));

        dialogs->answers = {out / "both.pdf"};
        click(named("combined_report_button"));
        const std::string both = written(out / "both.pdf", pdf);
        // Ewa's 06:00, 16:00 and 10:00 match none of the times listed for either Jan, so her part
        // of the file cannot upset this check.
        EXPECT_TRUE(holds_all(both, c.own) && holds_none(both, c.others)) << both;
        EXPECT_NE(both.find("10:00"), std::string::npos) << "Ewa's day too";
    }
}

}  // namespace
}  // namespace quorv::test
