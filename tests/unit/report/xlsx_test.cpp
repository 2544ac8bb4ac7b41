/*
 * Writes summary, detailed and combined reports to a temporary directory, reads each workbook back
 * through openpyxl and compares sheet names and cell values. Cells come back as JSON, with null
 * for an empty one, so whole sheets can be compared with a literal. The writers return something
 * that tests true on failure, hence ASSERT_FALSE around each call.
 */
#include "report/combined_report.h"
#include "report/detailed_report.h"
#include "report/summary_report.h"
#include "report_files.h"
#include "report_test_data.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace quorv::report {
namespace {

using namespace test;
using nlohmann::json;

// The range is printed in the second row of the sheets: format 0 gives 01-02-2025 and format 1
// gives 2025-02-01 for the same day.
ReportRequest request_for(const std::filesystem::path& path, unsigned date_format = 0) {
    ReportRequest r;
    r.date_format = date_format;
    r.date_from = ymd(2025, 2, 1);
    r.date_to = ymd(2025, 2, 28);
    r.path = path.string();
    return r;
}

// The later day comes first, so a sheet in date order shows that the writer sorted the rows.
std::vector<ReportRow> sample_rows() {
    return {
        row("Work", "2025-02-04T07:00:00Z", "2025-02-04T08:00:00Z", 3600, "późno"),
        row("Work", "2025-02-03T08:00:00Z", "2025-02-03T16:00:00Z", 8 * 3600),
        row("Break", "2025-02-03T12:00:00Z", "2025-02-03T12:20:00Z", 20 * 60),
    };
}

TEST(ReportXlsxTest, SummarySheetWithALongPolishName) {
    quorv::test::TempDir dir;
    const auto path = dir / "r.xlsx";
    const std::string name = "Bożena Kołodziejczyk-Łęcka";  // the 31-byte cut falls inside "Ł"
    ASSERT_FALSE(write_summary_report(name, sample_rows(), request_for(path)));
    const json book = read_workbook(path);
    ASSERT_EQ(book.size(), 1u);
    // The name ends at 30 bytes, since the two-byte "Ł" would take bytes 31 and 32.
    EXPECT_EQ(book[0]["name"], "Raport Bożena Kołodziejczyk-");
    // The total leaves the break out here: 08:00 of work and 00:20 of break give 08:00. Remarks
    // keep the semicolon added when a day is summed up.
    const json expected = json::parse(R"js([
        ["Raport Bożena Kołodziejczyk-Łęcka", null, null, null, null, null, null, null],
        ["01-02-2025", "28-02-2025", null, null, null, null, null, null],
        ["Data", "Od", "Do", "Czas pracy", "Czas przerw", "Czas wyjść służbowych", "Całkowity czas pracy", "Uwagi"],
        ["03-02-2025", "08:00", "16:00", "08:00", "00:20", "00:00", "08:00", null],
        ["04-02-2025", "07:00", "08:00", "01:00", "00:00", "00:00", "01:00", "późno;"],
        ["SUMA", null, null, "09:00", "00:20", "00:00", "09:00", null]
    ])js");
    EXPECT_EQ(book[0]["rows"], expected);
}

TEST(ReportXlsxTest, DetailedSheetWithoutRowsHasItsTotalsBlock) {
    quorv::test::TempDir dir;
    const auto path = dir / "r.xlsx";
    ASSERT_FALSE(write_detailed_report("", {}, request_for(path, 1)));
    const json book = read_workbook(path);
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0]["name"], "Raport ");
    // With no rows, the blank separator follows the column headings at once and the totals are
    // still written as 00:00.
    const json expected = json::parse(R"js([
        ["Raport szczegółowy ", null, null, null, null, null, null],
        ["2025-02-01", "2025-02-28", null, null, null, null, null],
        ["Karta", "Data", "Od", "Do", "Aktywność", "Czas trwania", "Uwagi"],
        [null, null, null, null, null, null, null],
        ["PODSUMOWANIE", null, null, null, null, null, null],
        ["Czas pracy (A)", "00:00", null, null, null, null, null],
        ["Czas przerw (B)", "00:00", null, null, null, null, null],
        ["Czas wyjść służbowych (C)", "00:00", null, null, null, null, null],
        ["Całkowity czas pracy (A+B+C)", "00:00", null, null, null, null, null]
    ])js");
    EXPECT_EQ(book[0]["rows"], expected);
}

TEST(ReportXlsxTest, DetailedSheetListsRowsByStart) {
    quorv::test::TempDir dir;
    const auto path = dir / "r.xlsx";
    ASSERT_FALSE(write_detailed_report("Anna Nowak", sample_rows(), request_for(path)));
    const json rows = read_workbook(path)[0]["rows"];
    // 3 heading rows, 3 data rows, a blank one, the "PODSUMOWANIE" title and 4 totals.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[3], json::parse(R"js(["TAG1", "03-02 Pn", "08:00", "16:00", "Praca", "08:00", null])js"));
    EXPECT_EQ(rows[4], json::parse(R"js(["TAG1", "03-02 Pn", "12:00", "12:20", "Przerwa", "00:20", null])js"));
    EXPECT_EQ(rows[5], json::parse(R"js(["TAG1", "04-02 Wt", "07:00", "08:00", "Praca", "01:00", "późno"])js"));
    EXPECT_EQ(rows[7][0], "PODSUMOWANIE");
    // A+B+C counts the break, unlike the summary sheet: 09:00 + 00:20 + 00:00.
    EXPECT_EQ(rows[11][1], "09:20");
}

TEST(ReportXlsxTest, CombinedWorkbookHasOneSheetPerWorkerInOrder) {
    quorv::test::TempDir dir;
    const auto path = dir / "zbiorczy.xlsx";
    const std::string long_name = "Grażyna Żółkiewska-Świętochowska";
    std::vector<WorkerRows> workers = {
        {"Anna Nowak", sample_rows()}, {long_name, {}}, {"Jan Kowalski", sample_rows()}};
    ASSERT_FALSE(write_combined_report(std::move(workers), request_for(path)));
    const json book = read_workbook(path);
    ASSERT_EQ(book.size(), 3u);
    EXPECT_EQ(book[0]["name"], "Anna Nowak");
    // Exactly 31 bytes. The sheet is named after the worker alone, while the title cell has the
    // "Raport " prefix and the uncut name.
    EXPECT_EQ(book[1]["name"], "Grażyna Żółkiewska-Święto");
    EXPECT_EQ(book[2]["name"], "Jan Kowalski");
    EXPECT_EQ(book[1]["rows"][0][0], "Raport " + long_name);
    // The sum follows the three heading rows directly for a worker without rows; two days push it
    // to index 5 on the last sheet.
    EXPECT_EQ(book[1]["rows"][3][0], "SUMA");
    EXPECT_EQ(book[1]["rows"][3][3], "00:00");
    EXPECT_EQ(book[2]["rows"][5][0], "SUMA");
}

}  // namespace
}  // namespace quorv::report
