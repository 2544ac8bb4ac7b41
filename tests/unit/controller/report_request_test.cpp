#include "controller/report_request.h"

#include "contract/shared_globals.h"

#include <gtest/gtest.h>

namespace quorv::controller {
namespace {

namespace chr = std::chrono;

TEST(ReportRequest, WorkTimeIsHoursWithOneTrailingHElse24) {
    const struct {
        const char* text;
        long long seconds;
    } cases[] = {
        {"8", 28800},    {"8h", 28800},  {" 10h ", 36000}, {"\t12\n", 43200}, {"-2h", -7200}, {"+6", 21600},
        {"7.5", 27000},  {"7.25h", 26100}, {"0.5", 1800}, {"-0.5", -1800}, {"8.", 28800},
        {"", 86400},     {"abc", 86400},   {"8hh", 86400},  {"h", 86400},   {"8 h", 86400}, {".", 86400},
        {"7,5", 86400},  {"1e1", 86400},   {"7.5.1", 86400}, {"inf", 86400}, {"nan", 86400}, {"--1", 86400},
        {"++8", 86400},  {"99999999999999999999", 86400},  {"9223372036854775807", 86400},
    };
    for (const auto& c : cases) EXPECT_EQ(work_time_limit(c.text).count(), c.seconds) << '"' << c.text << '"';
}

TEST(ReportRequest, ReadsTheSharedFilterAndTheLimits) {
    SharedGlobals globals;
    auto& settings = globals.get<UiSettings>();
    settings.set_work_time("8h");
    settings.set_min_break_time(11);
    settings.set_max_break_warning(90);
    settings.set_date_format(2);
    auto& events = globals.get<UiEvents>();
    events.set_device_type_filter(513);
    events.set_start_date({1, 2, 2024});
    events.set_end_date({29, 2, 2024});

    const report::ReportRequest request = report_request(globals);
    EXPECT_EQ(request.device_type, 513);
    EXPECT_EQ(request.date_from, chr::year(2024) / 2 / 1);
    EXPECT_EQ(request.date_to, chr::year(2024) / 2 / 29);
    EXPECT_EQ(request.work_limit, chr::seconds(28800));
    EXPECT_EQ(request.min_break, chr::seconds(39600));
    EXPECT_EQ(request.max_break_warning, 90);
    EXPECT_EQ(request.date_format, 2u);
}

TEST(ReportRequest, ADateThatIsNoCalendarDateIsClampedIntoOne) {
    const struct {
        Date date;
        chr::year_month_day expected;
    } cases[] = {
        {{31, 2, 2023}, chr::year(2023) / 2 / 28}, {{31, 2, 2024}, chr::year(2024) / 2 / 29},
        {{0, 0, 2024}, chr::year(2024) / 1 / 1},   {{40, 13, 2024}, chr::year(2024) / 12 / 31},
        {{-3, -1, 2024}, chr::year(2024) / 1 / 1}, {{31, 4, 2025}, chr::year(2025) / 4 / 30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calendar_date(c.date), c.expected) << c.date.day << '.' << c.date.month << '.' << c.date.year;
        EXPECT_TRUE(calendar_date(c.date).ok());
    }
}

TEST(ReportRequest, ChosenWorkersFollowTheFlagsInListOrderWithTheirIds) {
    SharedGlobals globals;
    auto& reports = globals.get<UiReports>();
    reports.set_worker_names({"Jan Kowalski", "Anna Nowak", "Jan Kowalski"});
    reports.set_report_worker_ids({11, 12, 13});
    using Workers = std::vector<report::ReportWorker>;
    EXPECT_EQ(chosen_workers(reports, {1, 0, 1}), (Workers{{11, "Jan Kowalski"}, {13, "Jan Kowalski"}}));
    EXPECT_EQ(chosen_workers(reports, {0, 2, -1}), Workers{});
    EXPECT_EQ(chosen_workers(reports, {0, 0, 0, 1}), (Workers{{-1, ""}})) << "no name and no id at that position";

    reports.set_selected_workers({0, 0, 1});
    EXPECT_EQ(one_chosen_worker(reports, "Jan Kowalski"), (report::ReportWorker{13, "Jan Kowalski"}));
    reports.set_selected_workers({0, 0, 0});
    EXPECT_EQ(one_chosen_worker(reports, "Jan Kowalski"), (report::ReportWorker{-1, "Jan Kowalski"}))
        << "nobody by that id: the report tells the worker is not found";
}

}  // namespace
}  // namespace quorv::controller
