// The database worker's report results applied to a real main window.
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "ui_update/window_db_sink.h"
#include "ui_update/window_poster.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quorv {
namespace {

// Answers reach the window through a poster, so a test has to run processEvents() after each sink
// call before it reads the globals. A failed ASSERT_TRUE in SetUp keeps the test body from running
// without a window.
struct ReportSink : ::testing::Test {
    void SetUp() override {
        std::string error;
        window = AppWindow::create(error);
        ASSERT_TRUE(window) << error;
        sink = std::make_unique<UiDbSink>(ui_poster(*window));
    }

    static report::ReportRow row(std::string activity, std::string worker) {
        report::ReportRow row;
        row.activity = std::move(activity);
        row.worker_name = std::move(worker);
        row.remarks = "uwaga";
        return row;
    }

    // Declared ahead of sink because members are destroyed in reverse order: the sink, built on a
    // poster for this window, goes first.
    std::unique_ptr<AppWindow> window;
    std::unique_ptr<UiDbSink> sink;
};

TEST_F(ReportSink, RowsTakeTheActivityLabelsOfTheCurrentLanguageAndTheNameWhenGiven) {
    // Just the break label is replaced, so "Break" has to come out as "pause" while "Work" keeps
    // the default "praca".
    window->global<UiTexts>().set_lbl_report_type_break("pause");
    auto& reports = window->global<UiReports>();
    reports.set_report_workers_text("Ewa Lis");
    // The number ties an answer to its request. Both answers below carry it, so the second, empty
    // one is applied too and clears the two rows.
    const std::uint64_t table = reports.ask_report_table();

    ASSERT_TRUE(sink->report_rows({row("Work", "Anna Nowak"), row("Break", "Anna Nowak")}, "Anna Nowak", table));
    QCoreApplication::processEvents();
    const auto& rows = reports.get_report_rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at(0).type_text, "praca");
    EXPECT_EQ(rows.at(1).type_text, "pause");
    EXPECT_EQ(rows.at(1).worker, "Anna Nowak");
    EXPECT_EQ(rows.at(1).notes, "uwaga");
    EXPECT_EQ(reports.get_report_workers_text(), "Anna Nowak");

    ASSERT_TRUE(sink->report_rows({}, std::nullopt, table));
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.get_report_rows().size(), 0u);
    EXPECT_EQ(reports.get_report_workers_text(), "Anna Nowak") << "no name leaves the name as it is";
}

// The answer to a check asked for before the last one changes neither the type nor the table.
TEST_F(ReportSink, CheckedRecorderTypeOfTheLastCheckSetsTheFilterThenBuildsTheTable) {
    // Records the filter as it stands when the table is asked for. Were the table asked for first,
    // the entry would be 512 instead of 513.
    std::vector<int> filter_when_generated;
    auto& reports = window->global<UiReports>();
    auto& events = window->global<UiEvents>();
    reports.on_generate_report_table([&] { filter_when_generated.push_back(events.get_device_type_filter()); });
    const std::uint64_t before = events.ask_device_type_check();
    const std::uint64_t last = events.ask_device_type_check();

    ASSERT_TRUE(sink->device_type_checked(513, before));
    QCoreApplication::processEvents();
    EXPECT_TRUE(filter_when_generated.empty());
    EXPECT_EQ(events.get_device_type_filter(), 512);

    ASSERT_TRUE(sink->device_type_checked(513, last));
    QCoreApplication::processEvents();
    // One entry also shows that the table was asked for once, although two answers came in.
    EXPECT_EQ(filter_when_generated, std::vector<int>{513});
}

}  // namespace
}  // namespace quorv
