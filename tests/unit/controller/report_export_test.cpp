/*
 * Drives the report export handlers with no window: each test fills the shared globals, invokes
 * the export callbacks as the page would, and then reads the commands that came out on the
 * database channel. Scripted dialogs stand in for the save dialog, handing out the queued answers
 * and recording what was asked. The order matters: the handlers are registered in SetUp, and the
 * answers must be queued before a callback is invoked. The tests follow the path from the chosen
 * workers and the settings, through the dialog's answer, to the worker ids, file paths and request
 * fields of the command.
 */
#include "controller/report_export.h"

#include "contract/shared_globals.h"
#include "support/handler_rig.h"
#include "support/log_capture.h"
#include "support/scripted_dialogs.h"
#include "support/user_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <variant>

namespace quorv::controller {
namespace {

namespace chr = std::chrono;
namespace fs = std::filesystem;

TEST(ReportFileNames, StampsAndWorkerParts) {
    EXPECT_EQ(date_stamp(chr::year(2025) / 1 / 31), "250131");
    EXPECT_EQ(date_stamp(chr::year(2005) / 3 / 5), "050305");
    EXPECT_EQ(date_stamp(chr::year(2100) / 12 / 1), "001201");
    EXPECT_EQ(file_name_worker_part("Jan Kowalski"), "JanKowalski");
    EXPECT_EQ(file_name_worker_part("Anna M. Nowak"), "AnnaM.Nowak");
    EXPECT_EQ(file_name_worker_part("a\\b/c:d*e?f\"g<h>i|j Łk"), "abcdefghijŁk");
    EXPECT_EQ(file_name_worker_part("../x"), "..x");
}

struct ReportExport : test::UserFolders, test::DbChannel {
    SharedGlobals globals;
    // Bound to `globals`, so it has to be declared after it: members are initialised in the order
    // of declaration.
    UiReports& reports = globals.get<UiReports>();
    test::ScriptedDialogs::Installed dialogs;
    test::LogCapture log;

    void SetUp() override {
        test::UserFolders::SetUp();
        // The handlers get the first end of the channel; the second end stays with the fixture,
        // where a test can drop it to make sending fail.
        register_report_export_handlers(globals, channel.first);
        auto& settings = globals.get<UiSettings>();
        // Work time is a text and the shortest break a number, yet both count hours: "8" is sent
        // as 28800 seconds and 11 as 39600. The break warning, break time and device filter reach
        // the request with the same numbers as set here.
        settings.set_work_time("8");
        settings.set_min_break_time(11);
        settings.set_max_break_warning(120);
        settings.set_count_break(true);
        settings.set_count_remote(false);
        settings.set_break_time(15);
        settings.set_company_name("Firma");
        settings.set_company_addr("ul. Długa 1");
        settings.set_company_addr2("00-001 Warszawa");
        settings.set_company_tin("123");
        settings.set_company_logo("/logo.png");
        auto& events = globals.get<UiEvents>();
        // Names and ids are parallel lists matched by position, so Jan Kowalski is 11, Anna Nowak
        // 12 and Ewa 13. A test that replaces one list has to keep the other in step if it checks
        // workers.
        events.set_worker_names({"Jan Kowalski", "Anna Nowak", "Ewa"});
        reports.set_report_worker_ids({11, 12, 13});
        // Dates are given as day, month, year; with the end date below, the file names in these
        // tests carry "_250101_250131".
        events.set_start_date({1, 1, 2025});
        events.set_end_date({31, 1, 2025});
        events.set_device_type_filter(513);
    }
};

TEST_F(ReportExport, OneWorkerLogsAsksWithItsNameAndSendsTheWholePayload) {
    dialogs->answers = {fs::path("/out/jan.pdf")};
    reports.set_report_kind_index(1);
    // One flag for each worker, in the order of the names: the first is chosen here, which gives
    // id 11.
    reports.set_selected_workers({1, 0, 0});
    reports.invoke_export_report("Jan Kowalski", "report");
    EXPECT_TRUE(log.contains("[INFO] Generate report for worker: Jan Kowalski"));

    ASSERT_EQ(dialogs->saves.size(), 1u);
    const auto& asked = dialogs->saves[0];
    EXPECT_EQ(asked.default_name, "JanKowalski_250101_250131");
    // The default extension is only what the dialog proposes. The answer here ends in .pdf, and
    // that path goes into the request as it was chosen.
    EXPECT_EQ(asked.default_extension, "xlsx");
    EXPECT_EQ(asked.filters, (std::vector<platform::FileFilter>{{"Arkusz kalkulacyjny Excel", {"xlsx"}},
                                                                 {"Dokument PDF", {"pdf"}},
                                                                 {"Plik CSV", {"csv"}}}));
    const auto commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    const auto& file = std::get<db::cmd::GenerateReportFile>(commands[0]);
    EXPECT_EQ(file.worker, (report::ReportWorker{11, "Jan Kowalski"}));
    EXPECT_EQ(file.request.path, "/out/jan.pdf");
    EXPECT_EQ(file.request.report_kind, 1);
    EXPECT_TRUE(file.request.count_break);
    EXPECT_FALSE(file.request.count_remote);
    EXPECT_EQ(file.request.break_time, 15);
    EXPECT_EQ(file.request.header.company_name, "Firma");
    EXPECT_EQ(file.request.header.company_addr, "ul. Długa 1") << "the second address line is not carried";
    EXPECT_EQ(file.request.header.company_tin, "123");
    EXPECT_EQ(file.request.header.company_logo, "/logo.png");
    EXPECT_EQ(file.request.device_type, 513);
    // 8 hours times 3600 seconds.
    EXPECT_EQ(file.request.work_limit, chr::seconds(28800));
    // 11 hours times 3600 seconds; a value read as minutes would give 660 here.
    EXPECT_EQ(file.request.min_break, chr::seconds(39600));
    EXPECT_EQ(file.request.max_break_warning, 120);
    EXPECT_EQ(file.request.date_from, chr::year(2025) / 1 / 1);
}

// The file name comes from the name shown; the worker is the chosen one by id.
TEST_F(ReportExport, OfTwoWorkersOfOneNameTheChosenOneIsSentByItsId) {
    globals.get<UiEvents>().set_worker_names({"Jan Kowalski", "Jan Kowalski", "Ewa"});
    reports.set_report_worker_ids({11, 12, 13});
    reports.set_selected_workers({0, 1, 0});
    // One answer for each export below, taken in order: the single file, the separate files, the
    // combined file.
    dialogs->answers = {fs::path("/R/jan.csv"), fs::path("/R/x.csv"), fs::path("/R/all.csv")};
    reports.invoke_export_report("Jan Kowalski", "report");
    // The multi export takes its flags as an argument, so it does not depend on the selection set
    // above. The last argument picks the kind: false for separate files, true for one combined
    // report.
    reports.invoke_export_report_multi({0, 1, 1}, "report", false);
    reports.invoke_export_report_multi({1, 1, 0}, "report", true);
    EXPECT_EQ(dialogs->saves[0].default_name, "JanKowalski_250101_250131");
    const auto commands = sent();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(std::get<db::cmd::GenerateReportFile>(commands[0]).worker, (report::ReportWorker{12, "Jan Kowalski"}));
    const auto& separate = std::get<db::cmd::GenerateSeparateReports>(commands[1]).files;
    ASSERT_EQ(separate.size(), 2u);
    EXPECT_EQ(separate[0].worker, (report::ReportWorker{12, "Jan Kowalski"}));
    // No number is added although two workers bear this name: only one of them is in this export,
    // so nothing meets.
    EXPECT_EQ(separate[0].request.path, "/R/JanKowalski_250101_250131.csv");
    EXPECT_EQ(separate[1].worker, (report::ReportWorker{13, "Ewa"}));
    EXPECT_EQ(std::get<db::cmd::GenerateReportCombined>(commands[2]).workers,
              (std::vector<report::ReportWorker>{{11, "Jan Kowalski"}, {12, "Jan Kowalski"}}));
}

// A text handed over that is not the chosen worker's name names neither the file nor the worker in it.
TEST_F(ReportExport, TheFileIsNamedAfterTheChosenWorkerWhoseHoursItHolds) {
    // The selection points at Anna Nowak, while the text passed below says Jan Kowalski. The log
    // line, the proposed file name and the worker sent all have to follow the selection.
    reports.set_selected_workers({0, 1, 0});
    dialogs->answers = {fs::path("/R/anna.csv")};
    reports.invoke_export_report("Jan Kowalski", "report");
    EXPECT_TRUE(log.contains("[INFO] Generate report for worker: Anna Nowak"));
    ASSERT_EQ(dialogs->saves.size(), 1u);
    EXPECT_EQ(dialogs->saves[0].default_name, "AnnaNowak_250101_250131");
    const auto commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(std::get<db::cmd::GenerateReportFile>(commands[0]).worker, (report::ReportWorker{12, "Anna Nowak"}));
}

TEST_F(ReportExport, CancellingAnyDialogSendsNothing) {
    // An empty answer is a cancelled dialog. There is one for each of the three kinds of export,
    // since each has its own way from the dialog to the send.
    dialogs->answers = {std::nullopt, std::nullopt, std::nullopt};
    reports.invoke_export_report("Ewa", "report");
    reports.invoke_export_report_multi({1, 1, 0}, "report", false);
    reports.invoke_export_report_multi({1, 1, 0}, "report", true);
    EXPECT_EQ(dialogs->saves.size(), 3u);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(log.contains("[INFO] Generate report for worker: Ewa")) << "logged before the dialog";
}

TEST_F(ReportExport, EachWorkerGetsAFileInTheChosenFolderWithTheChosenExtension) {
    const struct {
        fs::path chosen;
        std::vector<fs::path> files;
    } cases[] = {
        {"/R/x.pdf", {"/R/JanKowalski_250101_250131.pdf", "/R/Ewa_250101_250131.pdf"}},
        {"/R/x", {"/R/JanKowalski_250101_250131.xlsx", "/R/Ewa_250101_250131.xlsx"}},
        {"x.csv", {"JanKowalski_250101_250131.csv", "Ewa_250101_250131.csv"}},
    };
    // The folder and the extension come from the chosen path, while its own name "x" is dropped.
    // Without an extension the files become .xlsx, and a bare "x.csv" has no folder, so the names
    // stay relative.
    for (const auto& c : cases) {
        dialogs->answers = {c.chosen};
        // Cleared so that the count below is of this case's dialogs alone.
        dialogs->saves.clear();
        reports.invoke_export_report_multi({1, 0, 1}, "report", false);
        ASSERT_EQ(dialogs->saves.size(), 1u);
        EXPECT_EQ(dialogs->saves[0].default_name, "raport_250101_250131");
        // Holds only what was sent since the last call, which is why each case can expect exactly
        // one command.
        const auto commands = sent();
        ASSERT_EQ(commands.size(), 1u) << c.chosen;
        const auto& files = std::get<db::cmd::GenerateSeparateReports>(commands[0]).files;
        ASSERT_EQ(files.size(), 2u) << "one command holds every file, so their failures are told together";
        EXPECT_EQ(files[0].worker, (report::ReportWorker{11, "Jan Kowalski"}));
        EXPECT_EQ(fs::path(files[0].request.path), c.files[0]);
        EXPECT_EQ(files[1].worker, (report::ReportWorker{13, "Ewa"}));
        EXPECT_EQ(fs::path(files[1].request.path), c.files[1]);
    }
}

TEST_F(ReportExport, NamesThatMeetInOneExportGetNumberedFiles) {
    globals.get<UiEvents>().set_worker_names(
        {"Anna Maria Nowak", "AnnaMaria Nowak", "Jan Kowalski", "Anna Maria Nowak", "annamaria nowak"});
    const fs::path folder = home() / "R";
    // A file already on the disk takes no part in the numbering, so Jan Kowalski's report keeps
    // its plain name below.
    write(folder / "JanKowalski_250101_250131.pdf", "earlier");  // replaced, as by a single export
    for (int run = 0; run < 2; ++run) {  // every export starts its own count
        dialogs->answers = {folder / "x.pdf"};
        reports.invoke_export_report_multi({1, 1, 1, 1, 1}, "report", false);
        std::vector<std::string> files;
        const auto commands = sent();
        ASSERT_EQ(commands.size(), 1u);
        for (const auto& file : std::get<db::cmd::GenerateSeparateReports>(commands[0]).files) {
            const fs::path path = file.request.path;
            EXPECT_EQ(path.parent_path(), folder);
            files.push_back(path.filename().string());
        }
        // The count is kept on the cleaned name without regard to case. The first two names both
        // become "AnnaMariaNowak", so the second gets _2; the fourth worker gets _3.
        // "annamarianowak" differs only in case and gets _4, as it would be the same file on a
        // file system that ignores case.
        EXPECT_EQ(files, (std::vector<std::string>{"AnnaMariaNowak_250101_250131.pdf",
                                                   "AnnaMariaNowak_250101_250131_2.pdf", "JanKowalski_250101_250131.pdf",
                                                   "AnnaMariaNowak_250101_250131_3.pdf",
                                                   "annamarianowak_250101_250131_4.pdf"}));
    }
}

TEST_F(ReportExport, CombinedSendsOneCommandWithTheNamesInChoiceOrderEvenWithNone) {
    dialogs->answers = {fs::path("/R/all.xlsx"), fs::path("/R/none.xlsx"), fs::path("/R/none.xlsx")};
    reports.invoke_export_report_multi({0, 1, 1}, "report", true);
    // With no worker chosen, the combined export still sends a command with an empty list, but the
    // separate export on the next line has no file to make and sends nothing. Hence three dialogs
    // and two commands.
    reports.invoke_export_report_multi({0, 0, 0}, "report", true);
    reports.invoke_export_report_multi({0, 0, 0}, "report", false);
    ASSERT_EQ(dialogs->saves.size(), 3u) << "the dialog opens without a chosen worker";
    EXPECT_EQ(dialogs->saves[0].default_name, "raport_zbiorczy_250101_250131");
    const auto commands = sent();
    ASSERT_EQ(commands.size(), 2u);
    const auto& all = std::get<db::cmd::GenerateReportCombined>(commands[0]);
    EXPECT_EQ(all.workers, (std::vector<report::ReportWorker>{{12, "Anna Nowak"}, {13, "Ewa"}}));
    EXPECT_EQ(all.request.path, "/R/all.xlsx");
    EXPECT_TRUE(std::get<db::cmd::GenerateReportCombined>(commands[1]).workers.empty());
}

TEST_F(ReportExport, AFailedSendIsLogged) {
    // Dropping the receiving end closes the channel, so the handler's send fails.
    channel.second = {};
    dialogs->answers = {fs::path("/R/x.xlsx")};
    reports.invoke_export_report_multi({1, 1, 1}, "report", false);
    // Counts exact matches: three workers are chosen, yet one failed command must give one log
    // line.
    int failures = 0;
    for (const auto& entry : log.entries())
        failures += entry == "[ERROR] Błąd wysyłania GenerateReportFile: kanał zamknięty";
    EXPECT_EQ(failures, 1) << "the files go in one command";
}

}  // namespace
}  // namespace quorv::controller
