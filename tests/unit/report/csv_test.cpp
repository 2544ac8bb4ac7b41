/*
 * Writes summary and detailed CSV reports into a temporary folder and compares the files byte for
 * byte, including the byte order mark, separators and Polish headings. One set of rows and one
 * request feed both writers, which shows where the two differ in grouping, remarks and totals. The
 * writers return an error value that tests false on success; the last tests check that value for
 * unsupported extensions and for a folder that does not exist.
 */
#include "report/detailed_report.h"
#include "report/summary_report.h"
#include "report_test_data.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quorv::report {
namespace {

using namespace test;

// Binary mode keeps line endings as they are on disk; text mode could translate them on some
// platforms and hide a difference. A file that cannot be opened reads as an empty string.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Breaks count towards the total up to 15 minutes, which is less than the 20-minute break in the
// sample rows, so the cap shows in the summary.
ReportRequest request_for(const std::filesystem::path& path, unsigned date_format = 0) {
    ReportRequest r;
    r.date_format = date_format;
    r.date_from = ymd(2025, 2, 3);
    r.date_to = ymd(2025, 2, 28);
    r.path = path.string();
    r.count_break = true;
    r.break_time = 15;
    return r;
}

// Out of order on purpose: the files order days and intervals themselves.
std::vector<ReportRow> sample_rows() {
    // The rows include a remark with a semicolon, a remark of one space, an error row of zero
    // length and a 59-second exit, which rounds down to 00:00 in both reports.
    return {
        row("Work", "2025-02-04T07:00:00Z", "2025-02-04T08:00:00Z", 3600, "a;b"),
        row("Work", "2025-02-03T08:00:00Z", "2025-02-03T16:00:00Z", 8 * 3600),
        row("Break", "2025-02-03T12:00:00Z", "2025-02-03T12:20:00Z", 20 * 60, " "),
        row("Błąd", "2025-02-09T10:00:00Z", "2025-02-09T10:00:00Z", 0, "Błąd: Stop bez poprzedzającego Start"),
        row("Remote", "2025-02-04T09:00:00Z", "2025-02-04T09:00:59Z", 59),
    };
}

TEST(ReportCsvTest, SummaryMatchesTheGoldenBytes) {
    quorv::test::TempDir dir;
    const auto path = dir / "raport.csv";
    ASSERT_FALSE(write_summary_report("Anna Nowak", sample_rows(), request_for(path)));
    // The summary has one line per day, from the earliest start to the latest end. On 3 February
    // 08:00 of work plus the 00:20 break, capped at 15 minutes, gives 08:15. The blank remark is
    // dropped, and a kept remark is followed by its own semicolon before the one that closes the
    // column.
    const std::string golden =
        "\xEF\xBB\xBFPracownik: Anna Nowak Okres: 03-02-2025 - 28-02-2025\n"
        "Od;Do;Czas pracy;Czas przerw;Czas wyjść służbowych;Całkowity czas pracy;Uwagi;\n"
        "03-02-2025 08:00;03-02-2025 16:00;08:00;00:20;00:00;08:15;;\n"
        "04-02-2025 07:00;04-02-2025 09:00;01:00;00:00;00:00;01:00;a;b;;\n"
        "09-02-2025 10:00;09-02-2025 10:00;00:00;00:00;00:00;00:00;Błąd: Stop bez poprzedzającego Start;;\n";
    EXPECT_EQ(read_bytes(path), golden);

    // The same path is written again, so the expected bytes also show that the earlier content is
    // replaced. Without rows only the two heading lines remain.
    ASSERT_FALSE(write_summary_report("Anna Nowak", {}, request_for(path, 1)));
    EXPECT_EQ(read_bytes(path),
              "\xEF\xBB\xBFPracownik: Anna Nowak Okres: 2025-02-03 - 2025-02-28\n"
              "Od;Do;Czas pracy;Czas przerw;Czas wyjść służbowych;Całkowity czas pracy;Uwagi;\n");
}

TEST(ReportCsvTest, DetailedMatchesTheGoldenBytes) {
    quorv::test::TempDir dir;
    const auto path = dir / "raport.csv";
    ASSERT_FALSE(write_detailed_report("Anna Nowak", sample_rows(), request_for(path)));
    // The detailed report has one line per row and keeps the one-space remark. Its closing total
    // takes breaks in full: 09:00 of work and 00:20 of breaks give 09:20, with no 15-minute cap.
    const std::string golden =
        "\xEF\xBB\xBFPracownik: Anna Nowak Okres: 03-02-2025 - 28-02-2025\n"
        "Karta;Data;Od;Do;Aktywność;Czas trwania;Uwagi;\n"
        "TAG1;03-02 Pn;08:00;16:00;Praca;08:00;;\n"
        "TAG1;03-02 Pn;12:00;12:20;Przerwa;00:20; ;\n"
        "TAG1;04-02 Wt;07:00;08:00;Praca;01:00;a;b;\n"
        "TAG1;04-02 Wt;09:00;09:00;Wyj. służbowe;00:00;;\n"
        "TAG1;09-02 N;10:00;10:00;Błąd;00:00;Błąd: Stop bez poprzedzającego Start;\n"
        "\n"
        "Czas pracy (A);09:00;\n"
        "Czas przerw (B);00:20;\n"
        "Czas wyjść służbowych (C);00:00;\n"
        "Całkowity czas pracy (A+B+C);09:20;\n";
    EXPECT_EQ(read_bytes(path), golden);

    // Unlike the summary, a detailed report without rows still ends with its totals, all at 00:00.
    // An empty name leaves two spaces in the heading.
    ASSERT_FALSE(write_detailed_report("", {}, request_for(path, 2)));
    EXPECT_EQ(read_bytes(path),
              "\xEF\xBB\xBFPracownik:  Okres: 02-03-2025 - 02-28-2025\n"
              "Karta;Data;Od;Do;Aktywność;Czas trwania;Uwagi;\n"
              "\n"
              "Czas pracy (A);00:00;\n"
              "Czas przerw (B);00:00;\n"
              "Czas wyjść służbowych (C);00:00;\n"
              "Całkowity czas pracy (A+B+C);00:00;\n");
}

TEST(ReportCsvTest, UnknownExtensionsWriteNothing) {
    quorv::test::TempDir dir;
    // The extension match is case-sensitive, so CSV and PDF in capitals are refused. A bare .csv
    // counts as a file name without an extension under the std::filesystem rules.
    for (const char* name : {"raport.CSV", "raport", ".csv", "raport.txt", "raport.PDF"}) {
        SCOPED_TRACE(name);
        const auto path = dir / name;
        using platform::FileFailureKind;
        EXPECT_EQ(write_summary_report("Anna Nowak", sample_rows(), request_for(path)),
                  report_error({FileFailureKind::Other, "Unsupported file extension for report generation"}));
        EXPECT_EQ(write_detailed_report("Anna Nowak", sample_rows(), request_for(path)),
                  report_error({FileFailureKind::Other, "Unsupported file extension for detailed report generation"}));
        // The refusal must come before the file is opened, or an empty file would be left behind.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(ReportCsvTest, AnUnwritablePathGivesTheSystemError) {
    quorv::test::TempDir dir;
    // The folder named missing is never created, so opening the file fails and the system's own
    // message has to reach the caller.
    const auto error = write_summary_report("Anna Nowak", sample_rows(), request_for(dir / "missing" / "r.csv"));
    EXPECT_EQ(error, report_error({platform::FileFailureKind::FolderNotWritable, "No such file or directory"}));
}

}  // namespace
}  // namespace quorv::report
