/*
 * Checks that saving the report filters stores the date range, recorder type and chosen worker
 * ids, and that restoring turns stored ids back into a choice. The fixture registers the handlers
 * on its own globals; a test sets state there, invokes a callback and reads the globals or
 * load_settings(). The choice is a list of 0/1 flags in the order of the worker ids, so the two
 * lists have to match position by position. It is set through UiEvents and read back through
 * UiReports.
 */
#include "controller/report_filters.h"

#include "settings/settings_store.h"
#include "contract/shared_globals.h"
#include "support/log_capture.h"
#include "support/user_folders.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <filesystem>

namespace quorv::controller {
namespace {

struct ReportFilters : test::UserFolders {
    SharedGlobals globals;
    UiReports& reports = globals.get<UiReports>();
    UiEvents& events = globals.get<UiEvents>();
    std::vector<std::string> calls;
    test::LogCapture log;

    void SetUp() override {
        test::UserFolders::SetUp();
        register_report_filter_handlers(globals);
        events.on_reload_events([this] { calls.push_back("reload_events"); });
        // The entry holds the count at the moment of the call, so generating before the restored
        // count is written would show up as "generate 0".
        reports.on_generate_report_table([this] {
            calls.push_back("generate " + std::to_string(reports.get_selected_workers_count()));
        });
    }
    // save_settings gives a value that tests true on failure. A failed ASSERT here leaves just
    // this helper, and the test body runs on.
    void store(const Settings& settings) { ASSERT_FALSE(save_settings(settings)); }
    void workers(QStringList names, QList<int> ids) {
        // The ids go in before the names, because a change of names can start a restore that looks
        // the saved ids up.
        reports.set_report_worker_ids(ids);
        events.set_worker_names(names);
        events.set_selected_workers(QList<int>(names.size(), 0));
        events.set_selected_workers_count(0);
    }
};

TEST_F(ReportFilters, SaveWritesTheRangeTypeAndChosenIdsAndKeepsTheOtherKeys) {
    Settings before;
    before.company_name = "Firma";
    before.report_selected_worker_ids = {3};
    store(before);
    // Marks the saved choice as already restored, which lets the save replace the stored {3} with
    // the present choice.
    reports.set_saved_selection_applied(true);
    reports.set_report_worker_ids({7, 9, 12});
    // Flags 1, 0, 1 over the ids 7, 9, 12 choose positions 0 and 2, hence 7 and 12 below.
    events.set_selected_workers({1, 0, 1});
    events.set_device_type_filter(513);
    events.set_start_date({1, 3, 2024});
    events.set_end_date({31, 3, 2024});
    reports.invoke_save_filters();

    const Settings after = load_settings();
    EXPECT_EQ(after.company_name, "Firma");
    EXPECT_EQ(after.report_device_type, 513);
    EXPECT_EQ((std::vector<int>{after.report_start_day, after.report_start_month, after.report_start_year}),
              (std::vector<int>{1, 3, 2024}));
    EXPECT_EQ((std::vector<int>{after.report_end_day, after.report_end_month, after.report_end_year}),
              (std::vector<int>{31, 3, 2024}));
    EXPECT_EQ(after.report_selected_worker_ids, (std::vector<std::int64_t>{7, 12}));
}

TEST_F(ReportFilters, UntilTheSavedChoiceIsBackSavingKeepsTheStoredIds) {
    Settings before;
    before.report_selected_worker_ids = {7, 12};
    store(before);
    // The applied mark is not set here, so the empty choice must not overwrite {7, 12}.
    workers({"Jan Kowalski", "Anna Nowak", "Ewa"}, {7, 9, 12});  // the first snapshot: nothing chosen
    events.set_start_date({1, 2, 2025});
    reports.invoke_save_filters();
    EXPECT_EQ(load_settings().report_selected_worker_ids, (std::vector<std::int64_t>{7, 12}));
    EXPECT_EQ(load_settings().report_start_month, 2) << "the range is still saved";
}

TEST_F(ReportFilters, RestorePutsBackThePresentSavedWorkersOnce) {
    const struct {
        std::vector<std::int64_t> saved;
        QList<int> flags;
        int count;
        QString first;
        QString caption;
    } cases[] = {
        {{7, 12}, {0, 0, 1}, 1, "Ewa", "Ewa"},  // 7 is gone
        {{12, 9}, {0, 1, 1}, 2, "Anna Nowak", "wielu"},
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.report_selected_worker_ids = c.saved;
        store(settings);
        workers({"Jan Kowalski", "Anna Nowak", "Ewa"}, {5, 9, 12});
        calls.clear();
        reports.invoke_restore_report_selection();
        EXPECT_EQ(reports.get_selected_workers(), c.flags);
        EXPECT_EQ(reports.get_selected_workers_count(), c.count);
        EXPECT_EQ(reports.get_report_workers_text(), c.first);
        EXPECT_EQ(reports.get_selected_workers_text(), c.caption);
        EXPECT_EQ(calls, (std::vector<std::string>{"reload_events", "generate " + std::to_string(c.count)}));
    }
}

TEST_F(ReportFilters, RestoreWithoutSavedOrPresentIdsChangesNothing) {
    for (const std::vector<std::int64_t>& saved : {std::vector<std::int64_t>{}, std::vector<std::int64_t>{40, 41}}) {
        Settings settings;
        settings.report_selected_worker_ids = saved;
        store(settings);
        workers({"Jan Kowalski", "Anna Nowak"}, {5, 9});
        // A caption that a restore with no match would have to leave alone; 40 and 41 are not
        // among the ids 5 and 9.
        events.set_selected_workers_text("Jan Kowalski");
        reports.invoke_restore_report_selection();
        EXPECT_EQ(reports.get_selected_workers(), (QList<int>{0, 0}));
        EXPECT_EQ(reports.get_selected_workers_count(), 0);
        EXPECT_EQ(reports.get_selected_workers_text(), "Jan Kowalski");
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(ReportFilters, TheFirstNamesRestoreTheChoiceAndLaterNamesDoNot) {
    Settings settings;
    settings.report_selected_worker_ids = {9};
    store(settings);
    reports.set_report_worker_ids({5, 9});
    events.set_worker_names({"Jan Kowalski", "Anna Nowak"});
    events.set_selected_workers({0, 0});
    // The restore waits for the event loop, so it runs after the zero flags set above and is not
    // wiped by them.
    QCoreApplication::processEvents();
    EXPECT_TRUE(reports.get_saved_selection_applied());
    EXPECT_EQ(reports.get_selected_workers(), (QList<int>{0, 1}));

    events.set_selected_workers({0, 0});
    reports.set_report_worker_ids({5, 9, 11});
    events.set_worker_names({"Jan Kowalski", "Anna Nowak", "Ewa"});
    QCoreApplication::processEvents();
    // Still two flags for three names: the later names did not touch the choice.
    EXPECT_EQ(reports.get_selected_workers(), (QList<int>{0, 0}));
    EXPECT_EQ(calls.size(), 2u) << "one restore: reload and generate once";
}

TEST_F(ReportFilters, AFailedWriteIsLogged) {
    // With a folder inside it, the settings path cannot be written as a file.
    std::filesystem::create_directories(settings_file() / "blocked");  // settings.json is a folder
    reports.invoke_save_filters();
    bool logged = false;
    // Just the start is compared, as the rest depends on the error.
    for (const auto& entry : log.entries()) logged |= entry.starts_with("[ERROR] Błąd zapisu filtrów Zdarzenia/Raporty: ");
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace quorv::controller
