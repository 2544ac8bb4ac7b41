#include "report_test_data.h"
#include "run_tool.h"
#include "unit/db/worker_fixture.h"

#include <QThread>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quorv::test {
namespace {

using report::test::ymd;

class ReportCommandsTest : public WorkerFixture {
protected:
    ReportCommandsTest() {
        seed("INSERT INTO workers (first_name, last_name, position, department) VALUES"
             " ('Anna', 'Nowak', '', ''), ('Jan', 'Kowalski', '', ''), ('Ewa', 'Wiśniewska', '', '');"
             "INSERT INTO cards (token, worker_id) VALUES ('111', 1), ('222', 2), ('333', 3);"
             "INSERT INTO devices (mac, alias, model_number, connection) VALUES"
             " ('AA:00:00:00:00:01', 'Hala', 513, 2), ('AA:00:00:00:00:02', 'Biuro', 512, 1);"
             "INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES"
             " (1, 1, '2025-03-03T08:00:00Z', 'RFID', 'Start', 'USB'),"
             " (1, 1, '2025-03-03T16:00:00Z', 'RFID', 'Stop', 'USB'),"
             " (3, 1, '2025-03-04T08:00:00Z', 'RFID', 'Start', 'USB'),"
             " (3, 1, '2025-03-04T12:00:00Z', 'RFID', 'Stop', 'USB'),"
             " (2, 2, '2025-03-05T07:00:00Z', 'RFID', 'NA', 'USB'),"
             " (2, 2, '2025-03-05T15:00:00Z', 'RFID', 'NA', 'USB'),"
             " (2, 1, '2025-04-01T08:00:00Z', 'RFID', 'Start', 'DELETED');");
    }

    static report::ReportRequest request(std::int32_t device_type = 513) {
        report::ReportRequest r;
        r.device_type = device_type;
        r.date_from = ymd(2025, 3, 1);
        r.date_to = ymd(2025, 3, 31);
        r.work_limit = std::chrono::hours(8);
        return r;
    }

    report::ReportRequest file(const std::string& name, std::int32_t kind = 0) const {
        report::ReportRequest f = request();
        f.report_kind = kind;
        f.path = (temp_ / name).string();
        return f;
    }

    std::vector<std::string> report_posts() const {
        std::vector<std::string> out;
        for (const auto& post : sink->answers())
            if (post.rfind("report_rows", 0) == 0 || post.rfind("device_type_checked", 0) == 0) out.push_back(post);
        return out;
    }
};

TEST_F(ReportCommandsTest, TableRowsForOneWorkerAndForSeveral) {
    ASSERT_TRUE(run({db::cmd::GenerateReportTable{request(), "Anna Nowak"},
                     db::cmd::GenerateReportTable{request(), "Nowak Anna"},
                     db::cmd::GenerateReportTableMulti{request(), {"Ewa Wiśniewska", "Nikt Taki", "Anna Nowak"}},
                     db::cmd::GenerateReportTableMulti{request(512), {"Jan Kowalski"}}}));
    EXPECT_EQ(report_posts(), (std::vector<std::string>{"report_rows:Anna Nowak", "report_rows:-", "report_rows:-"}));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd GenerateReportTable: Worker not found: Nowak Anna"));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd GenerateReportTableMulti dla Nikt Taki: Worker not found: Nikt Taki"));

    const auto posted = sink->report_rows_posted();
    ASSERT_EQ(posted.size(), 3u);
    ASSERT_EQ(posted[0].size(), 1u);
    EXPECT_EQ(posted[0][0].duration, std::chrono::hours(8));
    ASSERT_EQ(posted[1].size(), 2u);  // Ewa's rows, then Anna's
    EXPECT_EQ(posted[1][0].worker_name, "Ewa Wiśniewska");
    EXPECT_EQ(posted[1][1].worker_name, "Anna Nowak");
    ASSERT_EQ(posted[2].size(), 1u);  // model 512 pairing
    EXPECT_EQ(posted[2][0].card, "222");
    EXPECT_EQ(single("SELECT COUNT(*) FROM events"), "7");
}

TEST_F(ReportCommandsTest, FileCommandsChooseTheWriter) {
    ASSERT_TRUE(run({
        db::cmd::GenerateReportFile{file("anna.csv", 1), "Anna Nowak"},
        db::cmd::GenerateReportFile{file("anna.txt"), "Anna Nowak"},
        db::cmd::GenerateReportFile{file("nobody.csv"), "Nikt Taki"},
        db::cmd::GenerateReportCombined{file("all.xlsx"), {"Anna Nowak", "Nikt Taki", "Ewa Wiśniewska"}},
        db::cmd::GenerateReportCombined{file("all.csv"), {"Anna Nowak", "Ewa Wiśniewska"}},
        db::cmd::GenerateReportCombined{file("all.XLSX"), {"Anna Nowak"}},
    }));
    EXPECT_TRUE(std::filesystem::exists(temp_ / "anna.csv"));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd generowania pliku raportu dla Anna Nowak: "
                              "Unsupported file extension for report generation"));
    EXPECT_FALSE(std::filesystem::exists(temp_ / "nobody.csv"));
    EXPECT_TRUE(log_.contains("Worker not found: Nikt Taki"));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd generowania raportu dla Nikt Taki: Worker not found: Nikt Taki"));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd generowania wspólnego raportu: "
                              "Unsupported file extension for report generation"));
    EXPECT_FALSE(std::filesystem::exists(temp_ / "all.XLSX"));

    const std::string sheets = report::test::run_tool(
        "/usr/bin/python3",
        {"-c", "import sys, openpyxl; print('|'.join(openpyxl.load_workbook(sys.argv[1]).sheetnames))",
         (temp_ / "all.xlsx").string()});
    EXPECT_EQ(sheets, "Anna Nowak|Ewa Wiśniewska\n");

    std::ifstream joined(temp_ / "all.csv");
    std::string first_line;
    std::getline(joined, first_line);
    EXPECT_EQ(first_line, "\xEF\xBB\xBFPracownik:  Okres: 01-03-2025 - 31-03-2025");
    EXPECT_TRUE(sink->report_rows_posted().empty());
}

TEST_F(ReportCommandsTest, PdfAndXlsxAreWrittenOnTheWorkerThread) {
    auto handle = db::spawn_db_worker(sink, documents());
    ASSERT_TRUE(handle.sender.send(db::cmd::GenerateReportFile{file("anna.pdf", 1), "Anna Nowak"}));
    ASSERT_TRUE(handle.sender.send(db::cmd::GenerateReportFile{file("anna.xlsx"), "Anna Nowak"}));
    handle.sender = {};
    ASSERT_TRUE(handle.thread->wait(60000));
    const std::string text = report::test::run_tool("pdftotext", {(temp_ / "anna.pdf").string(), "-"});
    EXPECT_NE(text.find("Anna Nowak"), std::string::npos) << text;
    EXPECT_NE(text.find("08:00"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(temp_ / "anna.xlsx"));
}

TEST_F(ReportCommandsTest, CheckDeviceTypesLooksAtTheRangeTheWorkersAndTheModel) {
    const auto check = [](std::chrono::year_month_day from, std::chrono::year_month_day to,
                          std::vector<std::string> names) {
        return db::cmd::CheckDeviceTypes{from, to, std::move(names)};
    };
    ASSERT_TRUE(run({
        check(ymd(2025, 3, 1), ymd(2025, 3, 31), {}),                      // any worker: 513
        check(ymd(2025, 3, 5), ymd(2025, 3, 5), {}),                       // only model 512 that day
        check(ymd(2025, 3, 4), ymd(2025, 3, 4), {" Ewa Wiśniewska "}),     // one day, names trimmed
        check(ymd(2025, 3, 1), ymd(2025, 3, 31), {"Jan Kowalski"}),        // his 513 event is in April
        check(ymd(2025, 4, 1), ymd(2025, 4, 30), {"Jan Kowalski"}),        // a deleted event counts
        check(ymd(2025, 5, 1), ymd(2025, 5, 31), {}),
    }));
    EXPECT_EQ(report_posts(),
              (std::vector<std::string>{"device_type_checked:513", "device_type_checked:512",
                                        "device_type_checked:513", "device_type_checked:512",
                                        "device_type_checked:513", "device_type_checked:512"}));
}

TEST_F(ReportCommandsTest, CheckDeviceTypesMatchesNamesInTheNameOrder) {
    ASSERT_TRUE(run({db::cmd::SetNameOrder{1},
                     db::cmd::CheckDeviceTypes{ymd(2025, 3, 1), ymd(2025, 3, 31), {"Nowak Anna"}},
                     db::cmd::CheckDeviceTypes{ymd(2025, 3, 1), ymd(2025, 3, 31), {"Anna Nowak"}}}));
    EXPECT_EQ(report_posts(), (std::vector<std::string>{"device_type_checked:513", "device_type_checked:512"}));
}

}  // namespace
}  // namespace quorv::test
