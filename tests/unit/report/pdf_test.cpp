/*
 * Writes PDF reports to temporary folders and reads them back with the command line tools pdfinfo,
 * pdftotext and pdfimages, so the checks concern what ends up on the page rather than the calls
 * that drew it. Most tests build a ReportRequest with request_for, pass it with some rows to a
 * summary, detailed or combined writer, and search the extracted text, word boxes or image list.
 * The writers return an optional error, so ASSERT_FALSE on a write means that it succeeded. The
 * logo tests run in a fixture with its own program and home folders, because a relative logo name
 * is looked up there.
 */
#include "report/combined_report.h"
#include "report/detailed_report.h"
#include "report/summary_report.h"
#include "report_files.h"
#include "report_test_data.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/user_folders.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace quorv::report {
namespace {

using namespace test;

// One word as pdftotext -bbox reports it. The y values grow downwards, so a word sits above the
// bottom margin when its bottom is smaller than the margin's y.
struct PdfWord {
    std::string text;
    double left, top, right, bottom;  // points from the page's top left corner
};

// Every page's words with their boxes.
std::vector<std::vector<PdfWord>> pdf_words(const std::filesystem::path& path) {
    // The final "-" makes pdftotext write to standard output instead of a file beside the PDF. The
    // parser below relies on the tool putting each page and word element on a line of its own.
    std::istringstream lines(run_tool("pdftotext", {"-bbox", path.string(), "-"}));
    std::vector<std::vector<PdfWord>> pages;
    for (std::string line; std::getline(lines, line);) {
        // A new page starts an empty list, so a page without words still counts and the index
        // stays the page number minus one.
        if (line.find("<page ") != std::string::npos) pages.emplace_back();
        PdfWord w;
        char text[512];
        // Five conversions mean a complete word line; other lines match fewer and are skipped.
        // %511[^<] stops at the closing tag and leaves one of the 512 bytes for the terminator, so
        // a longer word is cut. XML entities are kept as they stand: a word holding an ampersand
        // would read "&amp;".
        if (!pages.empty() && std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%511[^<]",
                                          &w.left, &w.top, &w.right, &w.bottom, text) == 5) {
            w.text = text;
            pages.back().push_back(w);
        }
    }
    return pages;
}

std::string pdf_info(const std::filesystem::path& path) { return run_tool("pdfinfo", {path.string()}); }

// Takes the number after the "Pages:" label of pdfinfo, which is 6 characters long; stoi skips the
// padding before the digits. Without the label it gives 0, so a page check fails with a readable
// message instead of an exception.
int page_count(const std::string& info) {
    const auto at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// The base request of these tests: Monday 3 to Sunday 9 February 2025, with breaks counted into
// the day total up to 15 minutes. Tests change single fields of the returned copy.
ReportRequest request_for(const std::filesystem::path& path, unsigned date_format = 0) {
    ReportRequest r;
    r.date_format = date_format;
    r.date_from = ymd(2025, 2, 3);
    r.date_to = ymd(2025, 2, 9);
    r.path = path.string();
    r.count_break = true;
    r.break_time = 15;
    // The name holds characters that markup languages treat specially (* _ # < [ $), so a writer
    // that interpreted them would fail the literal text search in the summary test.
    r.header = {"Firma *Gwiazda* _Łódź_ #1 <b>x</b> [y] $z", "ul. Żółta 5, 00-001 Gdańsk", "123-456-78-90", ""};
    return r;
}

// Eight hours of work with a 20 minute break inside the same span. The break is longer than the 15
// minutes request_for allows, so the total shows the cap: 8:00 + 0:15 = 08:15:00, while the break
// column still shows 00:20:00.
std::vector<ReportRow> one_day() {
    return {row("Work", "2025-02-03T08:00:00Z", "2025-02-03T16:00:00Z", 8 * 3600, "uwaga_1 *ważna* #2"),
            row("Break", "2025-02-03T12:00:00Z", "2025-02-03T12:20:00Z", 20 * 60)};
}

TEST(ReportPdfTest, SummaryPrintsTextsLiterallyOnA4) {
    quorv::test::TempDir dir;
    const auto path = dir / "r.pdf";
    ASSERT_FALSE(write_summary_report("Żaneta Ćwiek", one_day(), request_for(path)));
    const std::string info = pdf_info(path);
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
    EXPECT_EQ(page_count(info), 1);

    const std::string text = pdf_text(path);
    for (const char* expected :
         {"Firma *Gwiazda* _Łódź_ #1 <b>x</b> [y] $z", "ul. Żółta 5, 00-001 Gdańsk", "NIP 123-456-78-90",
          "RAPORT CZASU PRACY", "Pracownik:", "Żaneta Ćwiek", "Okres:", "PN 03-02-2025–ND 09-02-2025", "Dzień",
          "Początek", "Koniec", "Praca", "Przerwa", "Zdalnie", "Suma", "Uwagi", "03-02-2025", "08:00:00",
          "16:00:00", "00:20:00", "08:15:00", "SUMA", "uwaga_1 *ważna* #2;"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    const auto day = layout_line(path, "03-02-2025");
    // The words are date, start, end, work, break, remote and day total, then the remark split at
    // its spaces. The total must stay at index 6, which other tests read.
    EXPECT_EQ(day, (std::vector<std::string>{"03-02-2025", "08:00:00", "16:00:00", "08:00:00", "00:20:00", "00:00:00",
                                             "08:15:00", "uwaga_1", "*ważna*", "#2;"}));
    const auto sum = layout_line(path, "SUMA");
    // The sum row has no start or end cell, so its four sums follow the label directly.
    EXPECT_EQ(sum, (std::vector<std::string>{"SUMA", "08:00:00", "00:20:00", "00:00:00", "08:15:00"}));
}

// Covers two things with one request: a report without rows or a worker name still prints its
// frame in date format 1 (year first), and a day total without breaks is the work time alone.
TEST(ReportPdfTest, AnEmptyRangeStillHasItsHeaderAndSumRows) {
    quorv::test::TempDir dir;
    const auto path = dir / "r.pdf";
    ReportRequest request = request_for(path, 1);
    request.count_break = false;
    ASSERT_FALSE(write_summary_report("", {}, request));
    const std::string text = pdf_text(path);
    for (const char* expected : {"RAPORT CZASU PRACY", "Pracownik:", "PN 2025-02-03–ND 2025-02-09", "Dzień", "SUMA",
                                 "00:00:00"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // Only the date format is put back; count_break stays false, so the 20 minute break adds
    // nothing and the total is 08:00:00 instead of 08:15:00. The second report goes to the same
    // path and replaces the first.
    request.date_format = 0;
    ASSERT_FALSE(write_summary_report("Anna Nowak", one_day(), request));
    const auto day = layout_line(path, "03-02-2025");
    ASSERT_GE(day.size(), 7u);
    EXPECT_EQ(day[6], "08:00:00");  // breaks not counted in the day total
}

TEST(ReportPdfTest, DetailedRepeatsItsHeaderOnEveryPage) {
    quorv::test::TempDir dir;
    const auto path = dir / "r.pdf";
    std::vector<ReportRow> rows;
    // Three half-hour rows a day over 28 days make 84 rows: 56 of work give 28:00, 28 of breaks
    // give 14:00, together the 42:00 looked for in the closing summary. Here the breaks count in
    // full, not up to 15 minutes a day.
    for (int day = 1; day <= 28; ++day)
        for (int hour : {8, 12, 13}) {
            char start[32], end[32];
            std::snprintf(start, sizeof start, "2025-02-%02dT%02d:00:00Z", day, hour);
            std::snprintf(end, sizeof end, "2025-02-%02dT%02d:30:00Z", day, hour);
            rows.push_back(row(hour == 12 ? "Break" : "Work", start, end, 1800));
        }
    ReportRequest request = request_for(path);
    // An empty tax number must drop its label as well, which the search for "NIP" on the first
    // page checks.
    request.header.company_tin = "";
    ASSERT_FALSE(write_detailed_report("Żaneta Ćwiek", std::move(rows), request));

    const std::string info = pdf_info(path);
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    EXPECT_GE(page_count(info), 2) << info;

    const std::string first = pdf_text(path, 1);
    EXPECT_EQ(first.find("NIP"), std::string::npos);
    const std::string second = pdf_text(path, 2);
    for (const char* expected : {"RAPORT CZASU PRACY szczegółowy", "Pracownik:", "Żaneta Ćwiek", "Karta", "Aktywność",
                                 "Czas trwania", "Uwagi"})
        EXPECT_NE(second.find(expected), std::string::npos) << expected << "\n" << second;
    EXPECT_EQ(second.find("Firma"), std::string::npos);  // the company block is printed once

    const std::string all = pdf_text(path);
    for (const char* expected : {"PODSUMOWANIE", "Czas pracy (A)", "28:00", "Czas przerw (B)", "14:00",
                                 "Całkowity czas", "(A+B+C)", "42:00", "28-02 Pt",
                                 "Raport wygenerowany w oprogramowaniu Brannomark QUORV wersja 4.1.16"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected;
}

// Long remarks wrap and make rows of uneven height, so page breaks fall at irregular places. The
// word boxes then show whether a row was cut, ran past a margin or slid out of its column.
TEST(ReportPdfTest, TallRowsStayInsideThePageMarginsAndTheirColumn) {
    quorv::test::TempDir dir;
    const auto path = dir / "r.pdf";
    const std::string remark = "Zapomniał odbić kartę przy wyjściu, kierownik zmiany potwierdził godzinę zakończenia";
    std::vector<ReportRow> rows;
    for (int day = 1; day <= 28; ++day)
        for (int hour : {8, 12, 13}) {
            char start[32], end[32];
            std::snprintf(start, sizeof start, "2025-02-%02dT%02d:00:00Z", day, hour);
            std::snprintf(end, sizeof end, "2025-02-%02dT%02d:30:00Z", day, hour);
            // The condition holds for 7 days at each of the three hours, for example days 4, 8 to
            // 28 at hour 8 and days 3, 7 to 27 at hour 13. That gives the 21 remarks counted at
            // the end.
            rows.push_back(row("Work", start, end, 1800, (day + hour) % 4 == 0 ? remark : ""));
        }
    ASSERT_FALSE(write_detailed_report("Żaneta Ćwiek", std::move(rows), request_for(path)));

    // A4 with 5 mm at the sides and 20 mm at the top and bottom.
    const double side = 5 / 25.4 * 72, bottom = 842 - 20 / 25.4 * 72;
    const auto pages = pdf_words(path);
    ASSERT_GE(pages.size(), 3u);
    int remark_lines = 0;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // The column heading gives the left edge to compare with, and requiring it on each page
        // also proves that the table head is repeated there.
        const auto column = std::find_if(pages[page].begin(), pages[page].end(),
                                         [](const PdfWord& w) { return w.text == "Uwagi"; });
        ASSERT_NE(column, pages[page].end()) << "page " << page + 1;
        for (const PdfWord& w : pages[page]) {
            EXPECT_GE(w.left, side - 0.5) << w.text << " on page " << page + 1;
            EXPECT_LE(w.right, 595 - side + 0.5) << w.text << " on page " << page + 1;
            EXPECT_LE(w.bottom, bottom + 0.5) << w.text << " on page " << page + 1;
            // These are the first and last words of the remark. Finding both for each of the 21
            // remarks gives 42, so a remark that lost its start or end, at a page break for
            // instance, lowers the count.
            if (w.text == "Zapomniał" || w.text == "zakończenia") {
                EXPECT_GE(w.left, column->left - 0.5) << "page " << page + 1;
                ++remark_lines;
            }
        }
    }
    EXPECT_EQ(remark_lines, 2 * 21);  // every remark whole, in its column
}

TEST(ReportPdfTest, TheLogoIsPrinted) {
    quorv::test::TempDir dir;
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(QString::fromStdString((dir / "logo.png").string())));

    const auto path = dir / "r.pdf";
    ReportRequest request = request_for(path);
    request.header.company_logo = (dir / "logo.png").string();
    ASSERT_FALSE(write_summary_report("Anna Nowak", one_day(), request));
    const std::string images = run_tool("pdfimages", {"-list", path.string()});
    // pdfimages lists width and height in pixels, so this also shows that the picture was embedded
    // at its own 200 by 100 size and not resampled.
    EXPECT_NE(images.find("200   100"), std::string::npos) << images;
}

// Puts a logo into the program's folder. The base SetUp must run first, as it prepares the folders
// app_folder() points into. The upper-case extension matters: a test below asks for the lower-case
// name and expects no such file.
struct RelativeLogo : quorv::test::UserFolders {
    void SetUp() override {
        UserFolders::SetUp();
        QImage logo(120, 60, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        ASSERT_TRUE(logo.save(QString::fromStdString((app_folder() / "company_image.PNG").string()), "PNG"));
    }
};

TEST_F(RelativeLogo, IsReadFromTheProgramsFolderNotTheWorkingFolder) {
    // With equal folders the test would pass even if the name were resolved against the working
    // folder.
    ASSERT_NE(std::filesystem::current_path(), app_folder());
    const auto path = home() / "r.pdf";
    ReportRequest request = request_for(path);
    request.header.company_logo = "company_image.PNG";
    ASSERT_FALSE(write_summary_report("Anna Nowak", one_day(), request));
    EXPECT_NE(run_tool("pdfimages", {"-list", path.string()}).find("120    60"), std::string::npos);
}

TEST_F(RelativeLogo, ALogoThatCannotBeReadIsLeftOutWithOneWarningNamingIt) {
    write(home() / "not_an_image.png", "tekst");
    // An absolute name is reported as given and a plain relative name with the program's folder in
    // front. A name that climbs out with ".." is reported as given and not loaded, although the
    // parent part could lead to an existing picture.
    const struct {
        std::string logo;
        std::string named;  // in the warning line
        bool combined;      // two workers' reports in one file
    } cases[] = {
        {(home() / "gone.png").string(), (home() / "gone.png").string(), false},
        {(home() / "not_an_image.png").string(), (home() / "not_an_image.png").string(), true},
        {"company_image.png", (app_folder() / "company_image.png").string(), false},  // the folder lacks it
        {"../Brannomark/company_image.PNG", "../Brannomark/company_image.PNG", true},  // leads above the folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logo);
        const auto path = home() / "r.pdf";
        // Removes the previous case's PDF, so a writer that produced nothing cannot pass on an old
        // file.
        std::filesystem::remove(path);
        ReportRequest request = request_for(path);
        request.header.company_logo = c.logo;
        quorv::test::LogCapture log;
        if (c.combined) {
            request.report_kind = 1;
            ASSERT_FALSE(write_combined_report({{"Anna Nowak", one_day()}, {"Jan Kowalski", one_day()}}, request));
        } else {
            ASSERT_FALSE(write_detailed_report("Anna Nowak", one_day(), request));
        }
        EXPECT_NE(pdf_text(path).find("Firma *Gwiazda*"), std::string::npos) << "the head is printed";
        // pdfimages still prints its column headings when there are no pictures; the word "image"
        // appears only as the type of a listed one.
        EXPECT_EQ(run_tool("pdfimages", {"-list", path.string()}).find("image"), std::string::npos);
        std::vector<std::string> warnings;
        for (const std::string& entry : log.entries())
            if (entry.rfind("[WARN]", 0) == 0) warnings.push_back(entry);
        // Comparing the whole list checks the number as well: the combined cases hold two workers'
        // reports, yet the missing logo is warned of once per file.
        EXPECT_EQ(warnings,
                  std::vector<std::string>{"[WARN] Nie można odczytać pliku logo " + c.named + ": raport bez logo"});
    }
}

TEST(ReportPdfTest, AnUnwritablePathIsAWriteError) {
    quorv::test::TempDir dir;
    // The parent folder does not exist and the writer must not create it. The error carries the
    // kind of failure with the system's own text, and a message that puts a prefix before that
    // text.
    const auto error = write_summary_report("Anna Nowak", one_day(), request_for(dir / "missing" / "r.pdf"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->failure,
              (platform::FileFailure{platform::FileFailureKind::FolderNotWritable, "No such file or directory"}));
    EXPECT_EQ(error->text, "Error writing PDF.: No such file or directory");
}

}  // namespace
}  // namespace quorv::report
