#include "controller/report_handlers.h"

#include "contract/shared_globals.h"
#include "records/row_order.h"
#include "controller/shorten_label.h"
#include "support/handler_rig.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace quorv::controller {
namespace {

namespace chr = std::chrono;

struct ReportTableHandlers : ::testing::Test, test::DbChannel {
    SharedGlobals globals;
    UiReports& reports = globals.get<UiReports>();
    UiEvents& events = globals.get<UiEvents>();
    chr::year_month_day today = chr::year(2025) / 1 / 15;
    std::vector<std::string> calls;  // callbacks raised by the handlers, with the commands sent before each
    test::LogCapture log;

    void SetUp() override {
        register_report_table_handlers(globals, channel.first, [this] { return today; });
        events.on_reload_events([this] { calls.push_back("reload_events"); });
        reports.on_save_filters([this] { calls.push_back("save_filters after " + std::to_string(pending())); });
        events.set_worker_names({"Jan Kowalski", "Anna Nowak", "Ewa", "Piotr Wiśniewski", "Zofia Lis"});
        reports.set_report_worker_ids({11, 12, 13, 14, 15});
        events.set_start_date({1, 1, 2025});
        events.set_end_date({31, 1, 2025});
    }

    void choose(QList<int> flags, int count, QString text) {
        reports.set_selected_workers(flags);
        reports.set_selected_workers_count(count);
        reports.set_report_workers_text(text);
    }
};

UiReportRow row(std::string worker, std::string start_at, std::string duration, std::string notes = {}) {
    UiReportRow r;
    r.worker = std::move(worker);
    r.start_at = std::move(start_at);
    r.duration = std::move(duration);
    r.notes = std::move(notes);
    return r;
}

TEST_F(ReportTableHandlers, GenerateSendsByTheCountOfChosenWorkers) {
    reports.set_report_rows({row("old", "", "")});
    choose({1, 0, 0, 0, 0}, 1, "Jan Kowalski");
    reports.invoke_generate_report_table();
    choose({0, 0, 1, 0, 0}, 1, "Ewa");  // a first name alone still gets its table
    reports.invoke_generate_report_table();
    choose({1, 0, 1, 1, 0}, 3, "Jan Kowalski");
    reports.invoke_generate_report_table();
    choose({0, 0, 0, 0, 0}, 3, "Jan Kowalski");  // count says 3, the flags name nobody
    reports.invoke_generate_report_table();

    const auto commands = sent();
    ASSERT_EQ(commands.size(), 3u);
    const auto& one = std::get<db::cmd::GenerateReportTable>(commands[0]);
    EXPECT_EQ(one.worker, (report::ReportWorker{11, "Jan Kowalski"}));
    EXPECT_EQ(one.request.date_from, chr::year(2025) / 1 / 1);
    EXPECT_EQ(one.request.date_to, chr::year(2025) / 1 / 31);
    EXPECT_EQ(std::get<db::cmd::GenerateReportTable>(commands[1]).worker, (report::ReportWorker{13, "Ewa"}));
    EXPECT_EQ(std::get<db::cmd::GenerateReportTableMulti>(commands[2]).workers,
              (std::vector<report::ReportWorker>{{11, "Jan Kowalski"}, {13, "Ewa"}, {14, "Piotr Wiśniewski"}}));
    EXPECT_EQ(reports.get_report_rows().rows().size(), 1u) << "nothing sent, the rows stay";

    choose({0, 0, 0, 0, 0}, 1, "");  // one counted, no text
    reports.invoke_generate_report_table();
    EXPECT_TRUE(reports.get_report_rows().rows().empty());
    reports.set_report_rows({row("old", "", "")});
    choose({0, 0, 0, 0, 0}, 0, "");
    reports.invoke_generate_report_table();
    EXPECT_TRUE(reports.get_report_rows().rows().empty());
    EXPECT_TRUE(sent().empty());
}

TEST_F(ReportTableHandlers, TwoWorkersOfOneNameAreSentByTheirOwnIds) {
    events.set_worker_names({"Anna Nowak", "Jan Kowalski", "Jan Kowalski"});
    reports.set_report_worker_ids({12, 21, 22});
    choose({0, 0, 1}, 1, "Jan Kowalski");
    reports.invoke_generate_report_table();
    reports.invoke_check_device_types();
    choose({1, 0, 1}, 2, "Anna Nowak");
    reports.invoke_generate_report_table();
    const auto commands = sent();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(std::get<db::cmd::GenerateReportTable>(commands[0]).worker, (report::ReportWorker{22, "Jan Kowalski"}));
    EXPECT_EQ(std::get<db::cmd::CheckDeviceTypes>(commands[1]).worker_ids, std::vector<std::int64_t>{22});
    EXPECT_EQ(std::get<db::cmd::GenerateReportTableMulti>(commands[2]).workers,
              (std::vector<report::ReportWorker>{{12, "Anna Nowak"}, {22, "Jan Kowalski"}}));
}

TEST_F(ReportTableHandlers, AFailedSendIsLoggedWithTheCommandName) {
    channel.second = {};
    choose({1, 1, 0, 0, 0}, 2, "Jan Kowalski");
    reports.invoke_generate_report_table();
    reports.invoke_check_device_types();
    EXPECT_TRUE(log.contains("[ERROR] Błąd wysyłania GenerateReportTableMulti: kanał zamknięty"));
    EXPECT_TRUE(log.contains("[ERROR] Błąd wysyłania CheckDeviceTypes: kanał zamknięty"));
}

TEST_F(ReportTableHandlers, ConfirmSetsCountAndCaptionsThenReloadsGeneratesSavesAndChecks) {
    reports.set_selected_workers({0, 1, 1, 0, 1});  // the popup toggles the shared choice, then hands it over
    reports.invoke_confirm_worker_selection(reports.get_selected_workers());
    EXPECT_EQ(reports.get_selected_workers_count(), 3);
    EXPECT_EQ(reports.get_report_workers_text(), "Anna Nowak");
    EXPECT_EQ(reports.get_selected_workers_text(), "wielu");
    EXPECT_EQ(calls, (std::vector<std::string>{"reload_events", "save_filters after 1"}))
        << "the table is asked for before the filters are saved";
    auto commands = sent();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(std::get<db::cmd::GenerateReportTableMulti>(commands[0]).workers,
              (std::vector<report::ReportWorker>{{12, "Anna Nowak"}, {13, "Ewa"}, {15, "Zofia Lis"}}));
    const auto& check = std::get<db::cmd::CheckDeviceTypes>(commands[1]);
    EXPECT_EQ(check.worker_ids, (std::vector<std::int64_t>{12, 13, 15})) << "by id, whatever the name order";
    EXPECT_EQ(check.start_date, chr::year(2025) / 1 / 1);
    EXPECT_EQ(check.end_date, chr::year(2025) / 1 / 31);

    calls.clear();
    reports.set_report_rows({row("old", "", "")});
    reports.set_selected_workers({0, 0, 0, 0, 0});
    reports.invoke_confirm_worker_selection(reports.get_selected_workers());
    EXPECT_EQ(reports.get_selected_workers_count(), 0);
    EXPECT_EQ(reports.get_report_workers_text(), "");
    EXPECT_EQ(reports.get_selected_workers_text(), "");
    EXPECT_TRUE(reports.get_report_rows().rows().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"reload_events", "save_filters after 0"}));
    EXPECT_TRUE(sent().empty()) << "no CheckDeviceTypes without names";

    reports.set_selected_workers({0, 0, 0, 1, 0});
    reports.invoke_confirm_worker_selection(reports.get_selected_workers());
    EXPECT_EQ(reports.get_selected_workers_text(), "Piotr Wiśniewski");
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(ReportTableHandlers, CheckDeviceTypesSendsTheChosenWorkersIdsOnly) {
    choose({0, 0, 0, 0, 0}, 0, "Jan Kowalski");
    reports.invoke_check_device_types();
    EXPECT_TRUE(sent().empty());
    choose({0, 0, 1, 0, 1}, 2, "Ewa");
    reports.invoke_check_device_types();
    reports.set_report_worker_ids({11, 12, 13, 14});  // a name without an id is still chosen, as nobody
    reports.invoke_check_device_types();
    const auto commands = sent();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(std::get<db::cmd::CheckDeviceTypes>(commands[0]).worker_ids, (std::vector<std::int64_t>{13, 15}));
    EXPECT_EQ(std::get<db::cmd::CheckDeviceTypes>(commands[1]).worker_ids, (std::vector<std::int64_t>{13, -1}));
}

std::vector<std::string> order(const UiReports& reports) {
    std::vector<std::string> out;
    for (const auto& r : reports.get_report_rows().rows()) out.push_back(r.notes);
    return out;
}

TEST_F(ReportTableHandlers, SortIsStableInBothDirectionsByBytesAndDurationsByValue) {
    reports.set_report_rows({
        row("Żaneta", "2025-01-02   08:00", "06:00", "a"),
        row("Zofia", "2025-01-01   08:00", "1234:05", "b"),
        row("anna", "2025-01-02   08:00", "06:00", "c"),
        row("Zofia", "2025-01-03   08:00", "99:59", "d"),
        row("Anna", "2025-01-01   08:00", "100:00", "e"),
    });
    const struct {
        int column;
        bool ascending;
        std::vector<std::string> notes;
    } steps[] = {
        {0, true, {"e", "b", "d", "c", "a"}},   // capitals, then small letters, then Ż
        {0, false, {"a", "c", "b", "d", "e"}},  // equal Zofias keep their order
        {1, true, {"b", "e", "a", "c", "d"}},
        {1, false, {"d", "a", "c", "b", "e"}},
        {3, true, {"a", "c", "d", "e", "b"}},   // 06:00 < 99:59 < 100:00 < 1234:05
        {3, false, {"b", "e", "d", "a", "c"}},
        {5, true, {"a", "b", "c", "d", "e"}},
    };
    for (const auto& step : steps) {
        reports.invoke_sort_report_rows(step.column, step.ascending);
        EXPECT_EQ(order(reports), step.notes) << "column " << step.column << (step.ascending ? " asc" : " desc");
    }
    EXPECT_TRUE(sent().empty());
}

TEST(ReportRows, DurationsThatAreNoDurationsGoLastByText) {
    std::vector<UiReportRow> rows{row("", "", "x"), row("", "", "10:00"), row("", "", ""), row("", "", "-1:30"),
                                  row("", "", "02:00")};
    sort_rows(rows, 3, true);
    std::vector<std::string> durations;
    for (const auto& r : rows) durations.push_back(r.duration);
    EXPECT_EQ(durations, (std::vector<std::string>{"-1:30", "02:00", "10:00", "", "x"}));
}

TEST(ShortenLabel, KeepsTwentyEightCharactersAndCutsTwentyNineToTwentySevenAndAnEllipsis) {
    const std::string polish28 = "Żółć ąęśń Łukasz Grzegżółkaą";  // 28 code points, more bytes
    ASSERT_GT(polish28.size(), 28u);
    EXPECT_EQ(shorten_label(polish28), polish28);
    EXPECT_EQ(shorten_label(polish28 + "x"), "Żółć ąęśń Łukasz Grzegżółka…");
    EXPECT_EQ(shorten_label(""), "");
    EXPECT_EQ(shorten_label(std::string(29, 'a')), std::string(27, 'a') + "…");
}

TEST_F(ReportTableHandlers, ShortenLabelIsTheReportsCaptionRule) {
    EXPECT_EQ(reports.invoke_shorten_label(QString(29, 'b')), QString(27, 'b') + QChar(0x2026));
}

TEST_F(ReportTableHandlers, PresetsSetTheSharedRangeByTodaysLocalDate) {
    const struct {
        chr::year_month_day today;
        void (UiReports::*preset)() const;
        Date start;
        Date end;
    } cases[] = {
        {chr::year(2025) / 1 / 15, &UiReports::invoke_range_previous_month, {1, 12, 2024}, {31, 12, 2024}},
        {chr::year(2024) / 3 / 1, &UiReports::invoke_range_previous_month, {1, 2, 2024}, {29, 2, 2024}},
        {chr::year(2025) / 2 / 28, &UiReports::invoke_range_current_month, {1, 2, 2025}, {28, 2, 2025}},
        {chr::year(2024) / 2 / 10, &UiReports::invoke_range_current_month, {1, 2, 2024}, {29, 2, 2024}},
        {chr::year(2024) / 12 / 31, &UiReports::invoke_range_current_month, {1, 12, 2024}, {31, 12, 2024}},
        {chr::year(2025) / 6 / 1, &UiReports::invoke_range_all, {1, 1, 2000}, {31, 12, 2099}},
    };
    for (const auto& c : cases) {
        today = c.today;
        (reports.*c.preset)();
        EXPECT_EQ(events.get_start_date(), c.start);
        EXPECT_EQ(events.get_end_date(), c.end);
    }
    EXPECT_TRUE(sent().empty());
}

TEST_F(ReportTableHandlers, NameColumnFollowsTheWindowWidthBetween300And450) {
    EXPECT_EQ(reports.get_reports_col_width(), 300);
    const struct {
        float width;
        float column;
    } cases[] = {{1000, 300}, {1280, 300}, {1350, 370}, {1400, 420}, {1430, 450}, {1920, 450},
                 {std::numeric_limits<float>::quiet_NaN(), 300}, {-std::numeric_limits<float>::infinity(), 300},
                 {std::numeric_limits<float>::infinity(), 450}};
    for (const auto& c : cases) {
        reports.invoke_reports_table_resized(c.width);
        EXPECT_EQ(reports.get_reports_col_width(), c.column) << c.width;
    }
}

}  // namespace
}  // namespace quorv::controller
