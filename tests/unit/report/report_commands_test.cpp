/*
 * Sends report commands to the database worker over a seeded database and checks the three places
 * where results show: posts in the recording sink, log lines and the files written. Commands go
 * either through the fixture's run or through run_on_worker_thread, which starts a real worker
 * thread and waits for its end before anything is read. Tests that run several rounds replace the
 * sink or clear the log between them, since both otherwise keep earlier entries. Files are read
 * back as text, through pdftotext or as workbooks, and the combined ones are compared with the
 * single reports they are made of.
 */
#include "report_files.h"
#include "report_test_data.h"
#include "support/read_file.h"
#include "unit/db/worker_fixture.h"

#include <QThread>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quorv::test {
namespace {

using report::test::ymd;

// The ids follow the insertion order of the seed below, so a worker inserted earlier there would
// shift them. Id 99 is never inserted and stands for a worker that is not found.
const report::ReportWorker kAnna{1, "Anna Nowak"};
const report::ReportWorker kEwa{3, "Ewa Wiśniewska"};
const report::ReportWorker kNobody{99, "Nikt Taki"};

class ReportCommandsTest : public WorkerFixture {
protected:
    // Workers 1 to 3 own cards 1 to 3, and worker 7 owns card 4. Device 1 is model 513 and its
    // events carry markers such as Start and Stop; device 2 is model 512 and its events are marked
    // NA. The seed makes 19 events, 7 in the first batch and 12 in June. New events outside June
    // can change the table and device type tests, and any new event changes the count of 19.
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
             " (2, 1, '2025-04-01T08:00:00Z', 'RFID', 'Start', 'DELETED');"
             // Workers of the file tests; Piotr's events are in June.
             "INSERT INTO workers (first_name, last_name, position, department) VALUES ('A/B', '', '', ''),"
             " ('Maria', 'Konstantynopolitańczykowska-Nowak', '', ''),"
             " ('Maria', 'Konstantynopolitańczykowska-Lis', '', ''), ('Piotr', 'Zieliński', '', '');"
             "INSERT INTO cards (token, worker_id) VALUES ('777', 7);"
             "INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES"
             " (4, 1, '2025-06-02T08:00:00Z', 'RFID', 'Start', 'USB'), (4, 1, '2025-06-02T12:00:00Z', 'RFID', 'Break', 'USB'),"
             " (4, 1, '2025-06-02T12:40:00Z', 'RFID', 'Start', 'USB'), (4, 1, '2025-06-02T14:00:00Z', 'RFID', 'Remote', 'USB'),"
             " (4, 1, '2025-06-02T15:00:00Z', 'RFID', 'Start', 'USB'), (4, 1, '2025-06-02T17:00:00Z', 'RFID', 'Stop', 'USB'),"
             " (4, 1, '2025-06-03T07:00:00Z', 'RFID', 'Start', 'USB'), (4, 1, '2025-06-03T11:00:00Z', 'RFID', 'Break', 'USB'),"
             " (4, 1, '2025-06-03T11:10:00Z', 'RFID', 'Start', 'USB'), (4, 1, '2025-06-03T15:00:00Z', 'RFID', 'Stop', 'USB'),"
             " (4, 1, '2025-06-04T09:00:00Z', 'RFID', 'Start', 'USB'), (4, 1, '2025-06-04T13:30:00Z', 'RFID', 'Stop', 'USB');");
    }

    // Covers March 2025, which holds one day for each of the first three workers. Model 513 is the
    // default, so the second worker, whose March events come from the 512 device, needs
    // request(512).
    static report::ReportRequest request(std::int32_t device_type = 513) {
        report::ReportRequest r;
        r.device_type = device_type;
        r.date_from = ymd(2025, 3, 1);
        r.date_to = ymd(2025, 3, 31);
        r.work_limit = std::chrono::hours(8);
        return r;
    }

    // The same March request aimed at a file in the test's temporary folder. Tests that write
    // elsewhere call it with an empty name and then replace the path.
    report::ReportRequest file(const std::string& name, std::int32_t kind = 0) const {
        report::ReportRequest f = request();
        f.report_kind = kind;
        f.path = (temp_ / name).string();
        return f;
    }

    // Runs the commands on the database worker's own thread until its channel closes.
    void run_on_worker_thread(std::vector<db::DbCommand> commands) {
        // The worker gets the current sink, so a test that wants a fresh one must replace it
        // before this call.
        auto handle = db::spawn_db_worker(sink, documents());
        for (auto& command : commands) ASSERT_TRUE(handle.sender.send(std::move(command)));
        // Dropping the sender closes the channel. The worker finishes the commands already queued
        // and then ends; with the sender kept, the wait below would run into its 60 second limit.
        handle.sender = {};
        // Posts and files are looked at only after the thread has ended. A failed ASSERT leaves
        // just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test too.
        ASSERT_TRUE(handle.thread->wait(60000));
    }

    // What the worker told of files it did not write: "path|reason".
    std::vector<std::string> not_written() const {
        std::vector<std::string> out;
        // Keeps the posts with this prefix and cuts its 19 characters off, so
        // "report_not_written:a|b" becomes "a|b".
        for (const auto& post : sink->answers())
            if (post.rfind("report_not_written:", 0) == 0) out.push_back(post.substr(19));
        return out;
    }

    // Picks the posts that answer table and device type commands, in the order they were posted,
    // and leaves out everything else the worker told.
    std::vector<std::string> report_posts() const {
        std::vector<std::string> out;
        for (const auto& post : sink->answers())
            if (post.rfind("report_rows", 0) == 0 || post.rfind("device_type_checked", 0) == 0) out.push_back(post);
        return out;
    }
};

TEST_F(ReportCommandsTest, TableRowsForOneWorkerAndForSeveral) {
    // Four commands give three answers. The single-worker command for an unknown worker only logs
    // an error, while the command for several skips the unknown one, logs it and posts the rows of
    // the others.
    ASSERT_TRUE(run({db::cmd::GenerateReportTable{request(), kAnna},
                     db::cmd::GenerateReportTable{request(), kNobody},
                     db::cmd::GenerateReportTableMulti{request(), {kEwa, kNobody, kAnna}},
                     db::cmd::GenerateReportTableMulti{request(512), {{2, "Jan Kowalski"}}}}));
    EXPECT_EQ(report_posts(), (std::vector<std::string>{"report_rows:Anna Nowak", "report_rows:-", "report_rows:-"}));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd GenerateReportTable: Worker not found: Nikt Taki"));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd GenerateReportTableMulti dla Nikt Taki: Worker not found: Nikt Taki"));

    const auto posted = sink->report_rows_posted();
    ASSERT_EQ(posted.size(), 3u);
    ASSERT_EQ(posted[0].size(), 1u);
    EXPECT_EQ(posted[0][0].duration, std::chrono::hours(8));
    // The rows follow the order of the workers in the command (3, then 1), not their ids or the
    // dates of their events.
    ASSERT_EQ(posted[1].size(), 2u);  // Ewa's rows, then Anna's
    EXPECT_EQ(posted[1][0].worker_name, "Ewa Wiśniewska");
    EXPECT_EQ(posted[1][1].worker_name, "Anna Nowak");
    ASSERT_EQ(posted[2].size(), 1u);  // model 512 pairing
    EXPECT_EQ(posted[2][0].card, "222");
    // Still the 19 seeded events: making reports adds and removes none.
    EXPECT_EQ(single("SELECT COUNT(*) FROM events"), "19");
}

// The file extension picks the writer. It is compared with its case, so "all.XLSX" is refused like
// "anna.txt", and neither refusal keeps the other commands in the list from running.
TEST_F(ReportCommandsTest, FileCommandsChooseTheWriter) {
    ASSERT_TRUE(run({
        db::cmd::GenerateReportFile{file("anna.csv", 1), kAnna},
        db::cmd::GenerateReportFile{file("anna.txt"), kAnna},
        db::cmd::GenerateReportFile{file("nobody.csv"), kNobody},
        db::cmd::GenerateReportCombined{file("all.xlsx"), {kAnna, kNobody, kEwa}},
        db::cmd::GenerateReportCombined{file("all.csv"), {kAnna, kEwa}},
        db::cmd::GenerateReportCombined{file("all.XLSX"), {kAnna}},
    }));
    EXPECT_TRUE(std::filesystem::exists(temp_ / "anna.csv"));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd generowania pliku raportu dla Anna Nowak: "
                              "Unsupported file extension for report generation"));
    EXPECT_FALSE(std::filesystem::exists(temp_ / "nobody.csv"));
    EXPECT_TRUE(log_.contains("Worker not found: Nikt Taki"));
    // In a combined file an unknown worker is logged and left out, and the file is still written
    // with the others; a single report for that worker leaves no file.
    EXPECT_TRUE(log_.contains("[ERROR] Błąd generowania raportu dla Nikt Taki: Worker not found: Nikt Taki"));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd generowania wspólnego raportu: "
                              "Unsupported file extension for report generation"));
    EXPECT_FALSE(std::filesystem::exists(temp_ / "all.XLSX"));

    // Opens the workbook with a separate library, which also proves that the file is valid, and
    // prints the sheet names joined by "|". The print adds the newline expected below.
    const std::string sheets = report::test::run_tool(
        "/usr/bin/python3",
        {"-c", "import sys, openpyxl; print('|'.join(openpyxl.load_workbook(sys.argv[1]).sheetnames))",
         (temp_ / "all.xlsx").string()});
    EXPECT_EQ(sheets, "Anna Nowak|Ewa Wiśniewska\n");

    std::ifstream joined(temp_ / "all.csv");
    std::string first_line;
    std::getline(joined, first_line);
    // The file starts with the UTF-8 byte order mark. The last hex escape ends at "P" because that
    // is no hex digit; text starting with a letter from A to F would have to go into a string
    // literal of its own.
    EXPECT_EQ(first_line, "\xEF\xBB\xBFPracownik: Anna Nowak Okres: 01-03-2025 - 31-03-2025");
    // File commands write files only; they never post table rows.
    EXPECT_TRUE(sink->report_rows_posted().empty());
}

// Runs the PDF and workbook writers on the spawned thread instead of the test's own, so a writer
// that needs the main thread would show up here.
TEST_F(ReportCommandsTest, PdfAndXlsxAreWrittenOnTheWorkerThread) {
    ASSERT_NO_FATAL_FAILURE(run_on_worker_thread({db::cmd::GenerateReportFile{file("anna.pdf", 1), kAnna},
                                                  db::cmd::GenerateReportFile{file("anna.xlsx"), kAnna}}));
    const std::string text = report::test::run_tool("pdftotext", {(temp_ / "anna.pdf").string(), "-"});
    EXPECT_NE(text.find("Anna Nowak"), std::string::npos) << text;
    EXPECT_NE(text.find("08:00"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(temp_ / "anna.xlsx"));
}

TEST_F(ReportCommandsTest, AFileThatCannotBeWrittenIsToldAndTheRestIsWritten) {
    const std::filesystem::path blocked = temp_ / "blocked";  // a file where a folder should be: no one writes below it
    std::ofstream(blocked) << "x";
    const std::string gone_logo = (temp_ / "gone.png").string();
    // Both names share their first 30 characters, which are 31 bytes because "ń" takes two. The
    // first sheet keeps all 31; the second is cut to 27 bytes so that " (2)" still fits into 31.
    // Cell A1 holds the full name in both, so the cut affects the sheet name only.
    const std::string nowak = "Maria Konstantynopolitańczykowska-Nowak", lis = "Maria Konstantynopolitańczykowska-Lis";
    // Takes the usual request and swaps in a path below the blocking file, which no name given to
    // file() describes as plainly.
    const auto at = [&](const std::filesystem::path& path) {
        report::ReportRequest r = file("");
        r.path = path.string();
        return r;
    };
    // A logo that cannot be read does not count as a failed write: the first case expects the PDF
    // to exist and no "not written" post.
    report::ReportRequest with_missing_logo = file("logo.pdf");
    with_missing_logo.header.company_logo = gone_logo;
    // An empty path means that no file is expected, an empty told list that nothing may be
    // reported as unwritten, and empty sheets that the file is no workbook to open. Unwritable
    // paths are tried with each format, since each has its own way of writing.
    const struct {
        const char* what;
        db::DbCommand command;
        std::string path;
        std::vector<std::string> told;  // path|reason
        std::string sheets;             // name=A1 of every sheet, for a workbook
    } cases[] = {
        {"missing logo", db::cmd::GenerateReportFile{with_missing_logo, kAnna}, with_missing_logo.path, {}, ""},
        {"forbidden sheet characters", db::cmd::GenerateReportFile{file("ab.xlsx"), {4, "A/B"}}, file("ab.xlsx").path, {},
         "Raport A_B=Raport A/B"},
        {"one 31-byte prefix", db::cmd::GenerateReportCombined{file("maria.xlsx"), {{5, nowak}, {6, lis}}},
         file("maria.xlsx").path, {},
         "Maria Konstantynopolitańczykow=Raport " + nowak + "|Maria Konstantynopolitańcz (2)=Raport " + lis},
        {"unwritable csv", db::cmd::GenerateReportFile{at(blocked / "r.csv"), kAnna}, "",
         {(blocked / "r.csv").string() + "|FolderNotWritable:Not a directory"}, ""},
        {"unwritable combined pdf", db::cmd::GenerateReportCombined{at(blocked / "r.pdf"), {kAnna, {2, "Jan Kowalski"}}},
         "", {(blocked / "r.pdf").string() + "|FolderNotWritable:Not a directory"}, ""},
        {"unwritable xlsx", db::cmd::GenerateReportFile{at(blocked / "r.xlsx"), kAnna}, "",
         {(blocked / "r.xlsx").string() + "|FolderNotWritable:Not a directory"}, ""},
        {"no such worker", db::cmd::GenerateReportFile{file("nobody.csv"), kNobody}, "",
         {file("nobody.csv").path + "|Other:Worker not found: Nikt Taki"}, ""},
    };
    // Prints each sheet as title=A1, joined by "|", in the form of the sheets field above. The
    // path comes as an argument, so it needs no quoting inside the script.
    const char* script = R"(
import sys, openpyxl
print('|'.join(s.title + '=' + str(s['A1'].value) for s in openpyxl.load_workbook(sys.argv[1]).worksheets))
)";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new sink and an empty log for each case; otherwise not_written() would also return the
        // posts of the cases before.
        sink = std::make_shared<RecordingSink>();
        log_.clear();
        ASSERT_NO_FATAL_FAILURE(run_on_worker_thread({c.command}));
        EXPECT_EQ(not_written(), c.told);
        if (!c.path.empty()) {
            EXPECT_TRUE(std::filesystem::exists(c.path));
        }
        if (!c.sheets.empty()) {
            EXPECT_EQ(report::test::run_tool("/usr/bin/python3", {"-c", script, c.path}), c.sheets + "\n");
        }
    }
    // Runs the missing logo case once more on its own, because the exact counts below need a log
    // and a sink that hold nothing else.
    log_.clear();
    sink = std::make_shared<RecordingSink>();
    ASSERT_NO_FATAL_FAILURE(run_on_worker_thread({db::cmd::GenerateReportFile{with_missing_logo, kAnna}}));
    EXPECT_EQ(log_.count("[WARN] Nie można odczytać pliku logo " + gone_logo + ": raport bez logo"), 1u);
    EXPECT_EQ(log_.count("Błąd generowania"), 0u);
    std::vector<std::string> logo_notes;
    // Collects both kinds of post, so the comparison below shows at once that the logo was told
    // exactly once and that no file was reported as unwritten.
    for (const auto& post : sink->answers())
        if (post.rfind("report_without_logo:", 0) == 0 || post.rfind("report_not_written:", 0) == 0)
            logo_notes.push_back(post);
    EXPECT_EQ(logo_notes, std::vector<std::string>{"report_without_logo:" + gone_logo})
        << "the report is written, the left-out logo told";
}

// Separate reports write every file they can and tell, in one post, those not written (a folder
// that takes no file, a worker not found) and those written; when all are written, nothing.
TEST_F(ReportCommandsTest, SeparateReportsTellTheFilesNotWrittenTogether) {
    const std::filesystem::path blocked = temp_ / "blocked";
    std::ofstream(blocked) << "x";
    // The second of four reports cannot be written and the third has no worker. The fourth is
    // still expected on disk, so neither failure ends the command.
    report::ReportRequest below_a_file = file("");
    below_a_file.path = (blocked / "jan.csv").string();
    ASSERT_NO_FATAL_FAILURE(run_on_worker_thread({db::cmd::GenerateSeparateReports{{
        {file("anna.csv"), kAnna},
        {below_a_file, {2, "Jan Kowalski"}},
        {file("nobody.csv"), kNobody},
        {file("ewa.pdf"), kEwa},
    }}}));
    // Reads the sink through the fixture at each call, so after the sink is replaced further down
    // it sees only the second command's posts.
    auto told = [&] {
        std::vector<std::string> out;
        for (const auto& post : sink->answers())
            if (post.starts_with("separate_reports") || post.starts_with("report_")) out.push_back(post);
        return out;
    };
    // One post holds both lists in command order: path|reason entries each ending in ";", then
    // "written:" and the paths, each ending in ";" too. Comparing the whole list also rules out a
    // separate post per file.
    EXPECT_EQ(told(),
              std::vector<std::string>{"separate_reports_not_written:" + below_a_file.path +
                                       "|FolderNotWritable:Not a directory;" + file("nobody.csv").path +
                                       "|Other:Worker not found: Nikt Taki;written:" + file("anna.csv").path + ";" +
                                       file("ewa.pdf").path + ";"});
    EXPECT_TRUE(std::filesystem::exists(temp_ / "anna.csv"));
    EXPECT_TRUE(std::filesystem::exists(temp_ / "ewa.pdf"));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd generowania pliku raportu dla Jan Kowalski: Not a directory"));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd generowania raportu dla Nikt Taki: Worker not found: Nikt Taki"));
    EXPECT_FALSE(log_.contains("pomijam")) << "the command goes on after a worker not found";

    sink = std::make_shared<RecordingSink>();
    ASSERT_NO_FATAL_FAILURE(run_on_worker_thread({db::cmd::GenerateSeparateReports{{
        {file("anna2.csv"), kAnna}, {file("ewa2.csv"), kEwa}}}}));
    // When each file was written there is nothing to tell, so success shows only in the files
    // themselves.
    EXPECT_TRUE(told().empty());
    EXPECT_TRUE(std::filesystem::exists(temp_ / "ewa2.csv"));
}

TEST_F(ReportCommandsTest, ACombinedFileHoldsEachWorkersOwnReportInTurn) {
    const std::vector<report::ReportWorker> workers = {kAnna, kEwa};
    // Kind 0 and kind 1 of a format use the same file names, so the files must be compared within
    // their own round, before the next one overwrites them.
    const struct {
        const char* extension;
        std::int32_t kind;
    } cases[] = {{"csv", 0}, {"csv", 1}, {"pdf", 0}, {"pdf", 1}, {"xlsx", 0}, {"xlsx", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.extension) + " kind " + std::to_string(c.kind));
        const auto name = [&](const std::string& stem) { return stem + "." + c.extension; };
        // Writes the two single reports and the combined one from the same data in one run. The
        // single files then serve as the expected content, so this test needs no change when a
        // report's layout does.
        ASSERT_NO_FATAL_FAILURE(run_on_worker_thread({
            db::cmd::GenerateReportFile{file(name("anna"), c.kind), workers[0]},
            db::cmd::GenerateReportFile{file(name("ewa"), c.kind), workers[1]},
            db::cmd::GenerateReportCombined{file(name("both"), c.kind), workers},
        }));
        const auto path = [&](const std::string& stem) { return temp_ / name(stem); };
        if (std::string(c.extension) == "csv") {
            const std::string anna = read_file(path("anna")), ewa = read_file(path("ewa"));
            // Checks the start of each single file first, because the comparison below assumes
            // that the second begins with the three bytes of the mark.
            ASSERT_EQ(anna.rfind("\xEF\xBB\xBFPracownik: Anna Nowak ", 0), 0u) << anna;
            ASSERT_EQ(ewa.rfind("\xEF\xBB\xBFPracownik: Ewa Wiśniewska ", 0), 0u) << ewa;
            // A byte order mark belongs only at the start of a file, so substr(3) takes it off the
            // second report; a newline separates the two.
            EXPECT_EQ(read_file(path("both")), anna + "\n" + ewa.substr(3));
        } else if (std::string(c.extension) == "pdf") {
            const std::string anna = report::test::pdf_text(path("anna")), ewa = report::test::pdf_text(path("ewa"));
            ASSERT_NE(anna.find("Anna Nowak"), std::string::npos) << anna;
            ASSERT_NE(ewa.find("Ewa Wiśniewska"), std::string::npos) << ewa;
            // pdftotext ends each page with a form feed, so the texts join exactly only if the
            // second report starts on a new page.
            EXPECT_EQ(report::test::pdf_text(path("both")), anna + ewa) << "each from a page of its own";
        } else {
            const auto both = report::test::read_workbook(path("both"));
            ASSERT_EQ(both.size(), 2u);
            // Sheets of a combined workbook are named after the workers. A single report's sheet
            // is named differently, so only the rows are compared with the single files.
            EXPECT_EQ(both[0]["name"], workers[0].name);
            EXPECT_EQ(both[1]["name"], workers[1].name);
            EXPECT_EQ(both[0]["rows"], report::test::read_workbook(path("anna"))[0]["rows"]);
            EXPECT_EQ(both[1]["rows"], report::test::read_workbook(path("ewa"))[0]["rows"]);
        }
    }
}

TEST_F(ReportCommandsTest, OneMonthsSummaryAddsUpAlikeInEveryFormat) {
    // Piotr's June: 7:20 work, 0:40 breaks, 1:00 remote; 7:50 work, 0:10 breaks; 4:30 work.
    const struct {
        bool count_break;
        std::int32_t break_time;
        bool count_remote;
        std::vector<std::string> day_totals;
        std::string sum;
    } cases[] = {
        {true, 15, false, {"07:35", "08:00", "04:30"}, "20:05"},
        {false, 15, true, {"08:20", "07:50", "04:30"}, "20:40"},
        {true, 30, true, {"08:50", "08:00", "04:30"}, "21:20"},
    };
    // Reads two digits after the first colon and ignores seconds, so the PDF's 07:35:00 and the
    // workbook's 07:35 both become 455 and can be compared.
    const auto minutes = [](const std::string& text) {  // HH:MM or HH:MM:SS
        return std::stoi(text.substr(0, text.find(':'))) * 60 + std::stoi(text.substr(text.find(':') + 1, 2));
    };
    // The way back from minutes, with at least two digits for the hours: 1205 becomes 20:05. Hours
    // do not wrap at 24, which month sums need.
    const auto hours_minutes = [](int total) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", total / 60, total % 60);
        return std::string(text);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count_break) + "/" + std::to_string(c.break_time) + "/" +
                     std::to_string(c.count_remote));
        report::ReportRequest r = request();
        r.date_from = ymd(2025, 6, 1);
        r.date_to = ymd(2025, 6, 30);
        r.count_break = c.count_break;
        r.break_time = c.break_time;
        r.count_remote = c.count_remote;
        std::vector<db::DbCommand> commands;
        for (const char* extension : {"csv", "xlsx", "pdf"}) {
            // The same request object is reused with a new path; each command holds its own copy,
            // so the three files share the same settings.
            r.path = (temp_ / (std::string("june.") + extension)).string();
            commands.push_back(db::cmd::GenerateReportFile{r, {7, "Piotr Zieliński"}});
        }
        ASSERT_NO_FATAL_FAILURE(run_on_worker_thread(std::move(commands)));

        std::vector<std::string> csv, xlsx, pdf;
        std::istringstream lines(read_file(temp_ / "june.csv"));
        std::string line;
        // Skips the worker and period line and the column headings. The lines left must be exactly
        // the three days, as the comparison below allows no sum line.
        for (int skip = 0; skip < 2; ++skip) std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::vector<std::string> fields;
            std::istringstream split(line);
            for (std::string field; std::getline(split, field, ';');) fields.push_back(field);
            ASSERT_GE(fields.size(), 6u) << line;
            // The sixth field is the day total. The length check before it keeps a short line from
            // being read past its end.
            csv.push_back(fields[5]);
        }
        const auto sheet = report::test::read_workbook(temp_ / "june.xlsx")[0]["rows"];
        // Three heading rows, the three days at 3 to 5 and the sum row at 6. The fixed indexes
        // below depend on this, hence the ASSERT.
        ASSERT_EQ(sheet.size(), 7u);
        std::array<int, 4> column_sums{};  // work, breaks, remote, day total
        for (std::size_t i = 3; i < 6; ++i) {
            xlsx.push_back(sheet[i][6]);
            // Columns 3 to 6 hold work, breaks, remote and day total. Adding up the cells as shown
            // gives the expected sum row without using the code under test.
            for (std::size_t k = 0; k < 4; ++k) column_sums[k] += minutes(sheet[i][3 + k]);
        }
        for (const char* day : {"02-06-2025", "03-06-2025", "04-06-2025"}) {
            const auto words = report::test::layout_line(temp_ / "june.pdf", day);
            ASSERT_GE(words.size(), 7u) << day;
            // Index 6 is the day total, as in the PDF summary test, and the seconds are dropped to
            // match the other two formats.
            pdf.push_back(hours_minutes(minutes(words[6])));
        }
        EXPECT_EQ(csv, c.day_totals);
        EXPECT_EQ(xlsx, c.day_totals);
        EXPECT_EQ(pdf, c.day_totals);

        EXPECT_EQ(sheet[6][0], "SUMA");
        // The sum row must equal the sum of the cells above it, column by column. For the totals
        // this means adding days that are already limited: 07:35 + 08:00 + 04:30 = 20:05.
        for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(sheet[6][3 + k], hours_minutes(column_sums[k])) << k;
        EXPECT_EQ(sheet[6][6], c.sum);
        const auto sum = report::test::layout_line(temp_ / "june.pdf", "SUMA");
        // The label and four sums; there are no start and end cells, so sum[1 + k] stands opposite
        // column 3 + k of the workbook.
        ASSERT_EQ(sum.size(), 5u);
        for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(hours_minutes(minutes(sum[1 + k])), sheet[6][3 + k]) << k;
    }
}

// A second Anna Nowak (8) with a shorter day: each report command gives the hours of the one it names.
TEST_F(ReportCommandsTest, TwoWorkersOfOneNameGetTheirOwnTableAndFiles) {
    // The new worker's id is set to 8 because the commands below name it. The card is found by its
    // token instead, so the test does not depend on the card's id. The day runs from 9:00 to
    // 11:30, which is 2:30 or 150 minutes.
    seed("INSERT INTO workers (id, first_name, last_name, position, department) VALUES (8, 'Anna', 'Nowak', 'Magazyn', '');"
         "INSERT INTO cards (token, worker_id) VALUES ('888', 8);"
         "INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES"
         " ((SELECT id FROM cards WHERE token = '888'), 1, '2025-03-03T09:00:00Z', 'RFID', 'Start', 'USB'),"
         " ((SELECT id FROM cards WHERE token = '888'), 1, '2025-03-03T11:30:00Z', 'RFID', 'Stop', 'USB');");
    // The same name as worker 1, so only the id tells the two apart; a lookup by name would return
    // the wrong hours for one of them.
    const report::ReportWorker second{8, "Anna Nowak"};
    ASSERT_TRUE(run({db::cmd::GenerateReportTable{request(), second},
                     db::cmd::GenerateReportTableMulti{request(), {second, kAnna}},
                     db::cmd::GenerateReportFile{file("second.csv"), second},
                     db::cmd::GenerateReportCombined{file("both.xlsx"), {kAnna, second}}}));
    const auto posted = sink->report_rows_posted();
    ASSERT_EQ(posted.size(), 2u);
    ASSERT_EQ(posted[0].size(), 1u);
    EXPECT_EQ(posted[0][0].worker_id, 8);
    EXPECT_EQ(posted[0][0].duration, std::chrono::minutes(150));
    // The command names worker 8 first, so the short day comes before the eight hours.
    ASSERT_EQ(posted[1].size(), 2u);
    EXPECT_EQ(posted[1][0].duration, std::chrono::minutes(150));
    EXPECT_EQ(posted[1][1].duration, std::chrono::hours(8));

    const std::string csv = read_file(temp_ / "second.csv");
    EXPECT_NE(csv.find("02:30"), std::string::npos) << csv;
    // This worker starts at 09:00, so "08:00" could only come from the other worker's start time
    // or hours.
    EXPECT_EQ(csv.find("08:00"), std::string::npos) << csv;
    const auto both = report::test::read_workbook(temp_ / "both.xlsx");
    ASSERT_EQ(both.size(), 2u);
    // Sheet names in a workbook must differ, so the second sheet of the same name gets a number.
    // The order of the workers in the command decides which one gets it.
    EXPECT_EQ(both[1]["name"], "Anna Nowak (2)");
    EXPECT_NE(both[0]["rows"].dump().find("08:00"), std::string::npos) << both[0]["rows"].dump();
    EXPECT_NE(both[1]["rows"].dump().find("02:30"), std::string::npos) << both[1]["rows"].dump();
    EXPECT_EQ(both[1]["rows"].dump().find("08:00"), std::string::npos) << both[1]["rows"].dump();
}

// The answer is 513 as soon as one event of that model matches the dates and the workers, even
// with 512 events beside it, and 512 in the remaining cases, including when nothing matches at
// all. An empty list of ids stands for all workers.
TEST_F(ReportCommandsTest, CheckDeviceTypesLooksAtTheRangeTheWorkersAndTheModel) {
    std::uint64_t number = 0;
    const auto check = [&number](std::chrono::year_month_day from, std::chrono::year_month_day to,
                                 std::vector<std::int64_t> ids) {
        // Numbers the checks 1, 2, 3 and so on. This is reliable because the elements of a braced
        // list are evaluated from left to right, so the numbers match the order of the commands.
        return db::cmd::CheckDeviceTypes{from, to, std::move(ids), ++number};
    };
    ASSERT_TRUE(run({
        check(ymd(2025, 3, 1), ymd(2025, 3, 31), {}),      // any worker: 513
        check(ymd(2025, 3, 5), ymd(2025, 3, 5), {}),       // only model 512 that day
        check(ymd(2025, 3, 4), ymd(2025, 3, 4), {3}),      // one day, Ewa
        check(ymd(2025, 3, 1), ymd(2025, 3, 31), {2}),     // Jan's 513 event is in April
        check(ymd(2025, 4, 1), ymd(2025, 4, 30), {2}),     // a deleted event counts
        check(ymd(2025, 3, 1), ymd(2025, 3, 31), {-1, 99}),  // no such workers
        check(ymd(2025, 5, 1), ymd(2025, 5, 31), {}),
    }));
    // Checks 4, 6 and 7 find no 513 event and fall back to 512. Check 5 differs from check 4 only
    // in its month, where the sole event is the deleted one.
    EXPECT_EQ(report_posts(),
              (std::vector<std::string>{"device_type_checked:513#1", "device_type_checked:512#2",
                                        "device_type_checked:513#3", "device_type_checked:512#4",
                                        "device_type_checked:513#5", "device_type_checked:512#6",
                                        "device_type_checked:512#7"}))
        << "each answer under its check's number";
}

// The check takes the workers by id, so a name order changed while it is on its way changes nothing.
TEST_F(ReportCommandsTest, CheckDeviceTypesFindsTheWorkersInEitherNameOrder) {
    // The order of names is switched between two equal checks. Neither sets a number, so both
    // answers carry #0 and must be identical.
    ASSERT_TRUE(run({db::cmd::CheckDeviceTypes{ymd(2025, 3, 1), ymd(2025, 3, 31), {1}},
                     db::cmd::SetNameOrder{1},
                     db::cmd::CheckDeviceTypes{ymd(2025, 3, 1), ymd(2025, 3, 31), {1}}}));
    EXPECT_EQ(report_posts(), (std::vector<std::string>{"device_type_checked:513#0", "device_type_checked:513#0"}));
}

}  // namespace
}  // namespace quorv::test
