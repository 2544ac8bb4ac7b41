// Report files written from the reports page through the real window and database worker: the
// failure popup of a file that cannot be written, the older file kept on a full disk, separate
// files of names that meet, separate files that fail told together, and the company head.
#include "reports_window.h"

#include "controller/settings_handlers.h"
#include "support/db_caught_up.h"
#include "support/full_disk.h"
#include "support/read_file.h"
#include "support/scripted_dialogs.h"
#include "unit/report/report_files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;

// Adds scripted save dialogs to the reports window and the helpers shared by the tests below. A
// test starts the window, chooses workers, queues the dialog's answer and clicks a button; the
// file or the popup comes later, so tests wait for it and do not check right after the click.
struct ReportFiles : ReportsWindow {
    ScriptedDialogs::Installed dialogs;

    // Null when no such popup is open, which the tests use both to wait for it and to see that it
    // has closed.
    QObject* failure_popup() { return open_popup("ReportFailedPopup"); }
    // A missing popup or item gives "<missing name>" instead of a crash, so a failed comparison
    // shows which item was not found.
    static QString text_in(QObject* popup, const char* name) {
        auto* item = popup ? popup->findChild<QQuickItem*>(name) : nullptr;
        return item ? item->property("text").toString() : QString("<missing %1>").arg(name);
    }
    // Writes Anna Nowak's report to `path` with the page's generate button.
    void generate(const fs::path& path) {
        // Queued before the click, because the dialog opened by the click takes its answer from
        // here.
        dialogs->answers = {path};
        click(named("generate_report_button"));
    }

    // The seven workers start_with_seven gives, and the first five of them.
    const QStringList seven = {"Jan Kowalski", "Anna Nowak", "Ewa", "Zofia Wiśniewska", "Piotr Lis", "Maria Wójcik",
                               "Adam Zając"};
    // Initialised from `seven`, so it must stay declared after it.
    const QStringList five = seven.mid(0, 5);

    // Separate reports into a folder where some or all files cannot be written.
    struct SeparateFailure {
        // Names the case in the trace of a failed check.
        const char* what;
        // Need not be in the page's order: files_of puts the files in the order in which they are
        // sent.
        QStringList chosen;
        std::function<fs::path()> prepare;     // the folder, with what stands in it
        // Positions in the list files_of gives, rising, because the reason at the same place in
        // `reasons` belongs to each.
        std::vector<std::size_t> not_written;  // of the chosen workers' files
        std::vector<std::string> reasons;      // of each not written, or one they share
        std::string more;                      // the line after the first five names
    };

    void start_with_seven() {
        // Set before start(), so that the rows are there when the window loads its workers. These
        // four join Jan Kowalski, Anna Nowak and Ewa to make the seven.
        extra_rows =
            "INSERT INTO workers (first_name, last_name, position, department) VALUES"
            " ('Zofia', 'Wiśniewska', '', ''), ('Piotr', 'Lis', '', ''), ('Maria', 'Wójcik', '', ''),"
            " ('Adam', 'Zając', '', '');";
        start();
    }
    // The files of the chosen workers in the order the page sends them: the names' order.
    std::vector<std::string> files_of(const QStringList& chosen) {
        std::vector<std::string> files;
        // Reads the names the page holds, so the window must have been started. "Anna Nowak" gives
        // "AnnaNowak_250301_250331.csv"; names that would meet are not numbered here, so the cases
        // must use distinct ones.
        for (const QString& name : events().get_worker_names())
            if (chosen.contains(name)) files.push_back(QString(name).remove(' ').toStdString() + "_250301_250331.csv");
        return files;
    }
    // Puts line breaks between the texts but none after the last, as the popup's text has none. An
    // empty list gives an empty string.
    static std::string lines(const std::vector<std::string>& texts) {
        std::string joined;
        for (const auto& text : texts) joined += (joined.empty() ? "" : "\n") + text;
        return joined;
    }

    // "Generuj osobne raporty" for the case's workers: one popup names every file not written (the
    // first five, then how many more) with the reason, and those written; the older files keep
    // their bytes.
    void expect_told_in_one_popup(const SeparateFailure& c) {
        SCOPED_TRACE(c.what);
        // The error lines are counted at the end, and those of an earlier case must not be among
        // them.
        log.clear();
        const fs::path folder = c.prepare();
        std::set<std::string> before;
        // The folder may itself be a plain file, as in the case of seven below a file, and then
        // there is nothing to list. Folders inside it are passed over, as they have no bytes to
        // compare.
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file()) before.insert(entry.path().filename().string());
        std::map<std::string, std::string> older;  // the files standing there, with their bytes
        for (const auto& name : before) older[name] = read_file(folder / name);
        choose(c.chosen);
        // The choice changes which buttons the row shows; both conditions together mean the change
        // is finished.
        ASSERT_TRUE(wait_until([&] { return named("separate_reports_button") && !named("generate_report_button"); }));
        lay_out();  // the row's buttons in their new places
        // Only the folder and the .csv extension of this answer matter, as separate files get
        // their own names.
        dialogs->answers = {folder / "x.csv"};
        click(named("separate_reports_button"));

        QObject* popup = nullptr;
        ASSERT_TRUE(wait_until([&] { return (popup = failure_popup()) != nullptr; }));
        const auto files = files_of(c.chosen);
        const std::string of_all = " z " + std::to_string(files.size()) + " raportów:";
        // Both lists begin with their heading, for example "Nie zapisano 2 z 5 raportów:" and
        // "Zapisano 3 z 5 raportów:". The heading counts in the sizes tested below: up to size 5
        // another name still fits, which makes five names.
        std::vector<std::string> failed{"Nie zapisano " + std::to_string(c.not_written.size()) + of_all};
        std::vector<std::string> written{"Zapisano " + std::to_string(files.size() - c.not_written.size()) + of_all};
        for (std::size_t i = 0; i < files.size(); ++i) {
            // The place found in `not_written` is also the place of the reason. With {1, 3}, file
            // 3 is found at place 1 and so takes the second reason. A single shared reason is not
            // put after the names but goes to the note.
            const auto at = std::find(c.not_written.begin(), c.not_written.end(), i);
            if (at == c.not_written.end())
                written.push_back(files[i]);
            else if (failed.size() <= 5)
                failed.push_back(c.reasons.size() > 1 ? files[i] + ": " + c.reasons[at - c.not_written.begin()] : files[i]);
        }
        // With seven failures the list is the heading, five names and "…i jeszcze 2".
        if (!c.more.empty()) failed.push_back(c.more);
        // The title follows the number of failed files, not of chosen ones.
        EXPECT_EQ(popup->property("title").toString().toStdString(),
                  c.not_written.size() > 1 ? "Nie udało się zapisać raportów" : "Nie udało się zapisać raportu");
        // For separate reports the path shown is the folder; a single report shows its whole file
        // path.
        EXPECT_EQ(text_in(popup, "file_path").toStdString(), folder.string());
        EXPECT_EQ(text_in(popup, "file_names").toStdString(), lines(failed));
        EXPECT_EQ(text_in(popup, "file_note").toStdString(), c.reasons.size() == 1 ? c.reasons[0] : "")
            << "one reason they share, else none";
        EXPECT_EQ(text_in(popup, "other_files").toStdString(), written.size() > 1 ? lines(written) : "")
            << "the files written, when there are";
        // Starts at 1 to pass over the heading. The files told as written must really hold a
        // report.
        for (std::size_t i = 1; i < written.size(); ++i)
            EXPECT_NE(read_file(folder / written[i]).find("Pracownik: "), std::string::npos) << written[i];
        // Covers the older files under the names that failed: a failed write must not have cut or
        // replaced them.
        for (const auto& [name, bytes] : older) EXPECT_EQ(read_file(folder / name), bytes) << name;
        // The popup gathers the failures, but the log still has a line for each file.
        EXPECT_EQ(log.count("[ERROR] Błąd generowania pliku raportu dla "), c.not_written.size());
        // A closed popup may still exist as an object, so only those with `opened` set are
        // counted.
        const auto popups = of_type("ReportFailedPopup");
        EXPECT_EQ(std::count_if(popups.begin(), popups.end(), [](QObject* o) { return o->property("opened").toBool(); }), 1)
            << "one popup";
        // Closed and waited for, since a popup left open would be taken for the next case's.
        key(Qt::Key_Escape);
        ASSERT_TRUE(wait_until([&] { return failure_popup() == nullptr; }));
    }
};

TEST_F(ReportFiles, AFileThatCannotBeWrittenIsToldInOnePopupThatOkEscapeAndReturnClose) {
    start();
    choose({"Anna Nowak"});
    const fs::path blocked = home() / "blocked";  // a file where the folder should be: no one writes below it
    write(blocked, "x");
    const fs::path target = blocked / "anna.csv";

    // Each round writes to the same blocked path, so the popup must open again after every way of
    // closing it.
    const struct {
        const char* how;
        std::function<void(QObject* popup)> close;
    } closings[] = {
        {"OK", [&](QObject* popup) { click(popup->findChild<QQuickItem*>("ok_button")); }},
        {"Escape", [&](QObject*) { key(Qt::Key_Escape); }},
        {"Return", [&](QObject*) { key(Qt::Key_Return); }},
    };
    for (const auto& c : closings) {
        SCOPED_TRACE(c.how);
        generate(target);
        QObject* popup = nullptr;
        ASSERT_TRUE(wait_until([&] { return (popup = failure_popup()) != nullptr; }));
        EXPECT_EQ(popup->property("title").toString(), "Nie udało się zapisać raportu");
        EXPECT_EQ(text_in(popup, "file_path").toStdString(), target.string());
        EXPECT_EQ(text_in(popup, "file_note"), "Nie można utworzyć pliku w tym folderze: Not a directory");
        EXPECT_EQ(text_in(popup, "ok_button"), "OK");
        c.close(popup);
        // Waits for the popup to be gone, or the next round would find this one and pass without a
        // new failure.
        EXPECT_TRUE(wait_until([&] { return failure_popup() == nullptr; }));
    }
    // One line for each of the three rounds.
    EXPECT_EQ(log.count("[ERROR] Błąd generowania pliku raportu dla Anna Nowak: Not a directory"), 3u);

    const fs::path written = home() / "anna.csv";
    generate(written);
    ASSERT_TRUE(wait_until([&] { return read_file(written).find("Anna Nowak") != std::string::npos; }));
    // The file's text can be on the disk before a popup would have had time to open. Letting the
    // database side catch up first gives the check for no popup its meaning.
    ASSERT_TRUE(db_caught_up(*app, db));
    EXPECT_EQ(failure_popup(), nullptr) << "a written file opens nothing";
}

// A report saved over an older one (or under a new name) on a disk without room: the older file
// keeps its bytes, nothing else is left beside it, and the popup tells the full disk.
TEST_F(ReportFiles, AReportThatFindsNoRoomKeepsTheOlderFileAndLeavesNoOther) {
    start();
    choose({"Anna Nowak"});
    // Each of the three formats is tried over an older file and under a new name, as each has to
    // leave the folder as it was.
    const struct {
        const char* file;
        std::optional<std::string> older;  // the file already under that name
    } cases[] = {
        {"raport.pdf", "%PDF-1.4 starszy raport"},
        {"raport.csv", "\xEF\xBB\xBFPracownik: Anna Nowak (starszy)\n"},
        {"raport.xlsx", "PK starszy skoroszyt"},
        {"nowy.pdf", std::nullopt},
        {"nowy.csv", std::nullopt},
        {"nowy.xlsx", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A disk for each case, in a folder named after its file, so that one case's files do not
        // show up in another's listing.
        FullDisk disk(home() / (std::string("disk-") + c.file));
        // Skipping returns from the whole test, not only from this case.
        if (!disk.mounted()) GTEST_SKIP() << "no right to mount a tmpfs";
        const fs::path target = disk.folder() / c.file;
        // What the folder must hold after the failure: the file that takes up the room and, if
        // there was one, the older report.
        std::set<std::string> left = {FullDisk::kFiller};
        if (c.older) {
            // Written before the disk is filled, as there would be no room for it afterwards.
            write(target, *c.older);
            left.insert(c.file);
        }
        ASSERT_TRUE(disk.fill());

        generate(target);
        QObject* popup = nullptr;
        ASSERT_TRUE(wait_until([&] { return (popup = failure_popup()) != nullptr; }));
        EXPECT_EQ(text_in(popup, "file_path").toStdString(), target.string());
        EXPECT_EQ(text_in(popup, "file_note"), "Brak miejsca na dysku: No space left on device");
        if (c.older) {
            EXPECT_EQ(read_file(target), *c.older);
        }
        // Lists every entry, whatever its name, so a leftover temporary file is caught without
        // knowing what it would be called.
        std::set<std::string> files;
        for (const auto& entry : fs::directory_iterator(disk.folder())) files.insert(entry.path().filename().string());
        EXPECT_EQ(files, left) << "no temporary file, no part of the report";
        key(Qt::Key_Escape);
        ASSERT_TRUE(wait_until([&] { return failure_popup() == nullptr; }));
    }
}

TEST_F(ReportFiles, APdfWrittenWithoutItsUnreadableLogoIsToldAsANote) {
    start();
    choose({"Anna Nowak"});
    const fs::path logo = home() / "logo.png";
    // The file exists and can be opened, but its content is no picture; the export has to go on
    // without it.
    write(logo, "not an image");
    app->global<UiSettings>().set_company_logo(QString::fromStdString(logo.string()));
    const fs::path pdf = home() / "anna.pdf";
    generate(pdf);
    QObject* note = nullptr;
    ASSERT_TRUE(wait_until([&] { return (note = open_popup("ReportLogoMissingPopup")) != nullptr; }));
    // Checked without waiting: by the time the note is shown, the PDF must already be complete.
    EXPECT_FALSE(report::test::pdf_text(pdf).empty()) << "the report itself is written";
    EXPECT_EQ(note->property("title").toString(), "Nie można odczytać pliku logo");
    EXPECT_EQ(text_in(note, "file_path").toStdString(), logo.string());
    EXPECT_EQ(text_in(note, "file_note"), "raport bez logo");
    EXPECT_EQ(failure_popup(), nullptr) << "a note, not a failure";
    key(Qt::Key_Tab);
    key(Qt::Key_Space);
    EXPECT_EQ(open_popup("ReportLogoMissingPopup"), nullptr) << "OK, a Tab stop, pressed by Space";

    app->global<UiSettings>().set_company_logo("");
    // Another file name, so that the wait below cannot be met by the PDF written before.
    generate(home() / "plain.pdf");
    ASSERT_TRUE(wait_until([&] { return !report::test::pdf_text(home() / "plain.pdf").empty(); }));
    ASSERT_TRUE(db_caught_up(*app, db));
    EXPECT_EQ(open_popup("ReportLogoMissingPopup"), nullptr) << "no logo asked for, none told";
}

TEST_F(ReportFiles, SeparateFilesOfNamesThatMeetAreAllWritten) {
    // The worker rows already hold a Jan Kowalski, so this one is the second of that name, told
    // apart by position. The other two differ only in a space, which the file name drops.
    extra_rows =
        "INSERT INTO workers (first_name, last_name, position, department) VALUES"
        " ('Anna Maria', 'Nowak', '', ''), ('AnnaMaria', 'Nowak', '', ''), ('Jan', 'Kowalski', 'Magazyn', '');";
    start();
    choose({"Anna Maria Nowak", "AnnaMaria Nowak", "Jan Kowalski"});  // Jan Kowalski twice
    // The right edge of the first button must not pass the left edge of the second. While they
    // still overlap, a click meant for one could land on the other.
    ASSERT_TRUE(wait_until([&] {  // the two buttons laid out side by side
        QQuickItem *separate = named("separate_reports_button"), *combined = named("combined_report_button");
        return separate && combined &&
               separate->mapToScene(QPointF(separate->width(), 0)).x() <= combined->mapToScene(QPointF(0, 0)).x();
    }));
    dialogs->answers = {home() / "out" / "x.csv"};
    // Made before the click, as the reports are to be written into a folder that exists.
    fs::create_directories(home() / "out");
    click(named("separate_reports_button"));

    const std::string stamps = "_250301_250331";
    const std::set<std::string> expected = {"AnnaMariaNowak" + stamps + ".csv", "AnnaMariaNowak" + stamps + "_2.csv",
                                            "JanKowalski" + stamps + ".csv", "JanKowalski" + stamps + "_2.csv"};
    // The files appear one after another, so the folder is read anew on each try until the whole
    // set is there. A missing or an extra name both keep the wait from ending.
    std::set<std::string> files;
    ASSERT_TRUE(wait_until([&] {
        files.clear();
        for (const auto& entry : fs::directory_iterator(home() / "out")) files.insert(entry.path().filename().string());
        return files == expected;
    })) << files.size();
    // Takes the text before " Okres:", which is the byte order mark and the worker's name. A set
    // is used because it does not matter which of the two got _2, only that each file holds
    // another person.
    std::set<std::string> heads;
    for (const char* file : {"AnnaMariaNowak_250301_250331.csv", "AnnaMariaNowak_250301_250331_2.csv"}) {
        const std::string text = read_file(home() / "out" / file);
        heads.insert(text.substr(0, text.find(" Okres:")));
    }
    EXPECT_EQ(heads, (std::set<std::string>{"\xEF\xBB\xBFPracownik: Anna Maria Nowak",
                                            "\xEF\xBB\xBFPracownik: AnnaMaria Nowak"}));
}

// Files that cannot be written for reasons of their own, and more than five of them.
TEST_F(ReportFiles, SeparateReportsThatFailAreAllToldInOnePopup) {
    start_with_seven();
    const std::string blocked_reason = "Nie można zastąpić istniejącego pliku: ";
    // Both cases run in one window, one after the other. The first has two files failing for
    // different reasons, so each name carries its own; the second has one reason for all seven,
    // shown once as the note.
    const SeparateFailure cases[] = {
        {"a read-only older file and a folder under two of the names", five,
         [&] {
             const fs::path folder = home() / "some";
             const auto files = files_of(five);
             write(folder / files[1], "starszy " + files[1]);
             // The folder stays writable, so the refusal comes from the older file's own
             // permissions, and its bytes must be kept.
             fs::permissions(folder / files[1], fs::perms::owner_read | fs::perms::group_read);
             // A folder where the fourth report should go: it cannot be replaced by a file.
             fs::create_directories(folder / files[3]);
             return folder;
         },
         {1, 3}, {blocked_reason + "Permission denied", blocked_reason + "Is a directory"}, ""},
        {"seven below a file", seven,
         [&] {
             write(home() / "blocked", "x");
             return home() / "blocked";
         },
         {0, 1, 2, 3, 4, 5, 6}, {"Nie można utworzyć pliku w tym folderze: Not a directory"}, "…i jeszcze 2"},
    };
    // An ASSERT inside the helper returns only from the helper. This wrapper ends the test as
    // well, so the next case does not start with a popup still open.
    for (const SeparateFailure& c : cases) ASSERT_NO_FATAL_FAILURE(expect_told_in_one_popup(c));

    // A single report's failure after them shows only its own file.
    choose({"Anna Nowak"});
    // The choice went from seven workers back to one, so the single button has to return before it
    // is clicked.
    ASSERT_TRUE(wait_until([&] { return named("generate_report_button") && !named("separate_reports_button"); }));
    lay_out();
    generate(home() / "blocked" / "anna.csv");
    QObject* popup = nullptr;
    ASSERT_TRUE(wait_until([&] { return (popup = failure_popup()) != nullptr; }));
    EXPECT_EQ(popup->property("title").toString(), "Nie udało się zapisać raportu");
    EXPECT_EQ(text_in(popup, "file_path").toStdString(), (home() / "blocked" / "anna.csv").string());
    // The lists filled by the popups before must be empty again, or old file names would stand
    // beside this failure.
    EXPECT_EQ(text_in(popup, "file_names"), "");
    EXPECT_EQ(text_in(popup, "other_files"), "");
    EXPECT_EQ(text_in(popup, "file_note"), "Nie można utworzyć pliku w tym folderze: Not a directory");
}

// On a full disk every file fails for one reason; the older files keep their bytes.
TEST_F(ReportFiles, SeparateReportsOnAFullDiskAreAllToldInOnePopup) {
    start_with_seven();
    FullDisk disk(home() / "full");
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a tmpfs";
    // All five fail, so nothing is listed as written, and five names fit without a line for the
    // rest. The older files are written before the disk is filled, while there is still room for
    // them.
    const SeparateFailure full = {"a full disk holding the older files", five,
                       [&] {
                           for (const auto& file : files_of(five)) write(disk.folder() / file, "starszy " + file);
                           EXPECT_TRUE(disk.fill());
                           return disk.folder();
                       },
                       {0, 1, 2, 3, 4}, {"Brak miejsca na dysku: No space left on device"}, ""};
    expect_told_in_one_popup(full);
}

TEST_F(ReportFiles, TheCompanyHeadKeepsDotsHyphensAndSlashes) {
    start();
    // Without these handlers the save call below would reach nothing, and the unchanged texts
    // would prove nothing.
    controller::register_settings_handlers(context);
    auto& settings = app->global<UiSettings>();
    settings.set_company_name("Firma sp. z o.o.");
    settings.set_company_addr("ul. Źródlana 5/7, 90-001 Łódź");
    settings.invoke_save_settings();  // as every edit of a company field does
    // Saving must leave the texts as typed, with dots, hyphens, slashes and Polish letters, before
    // they go into the report.
    EXPECT_EQ(settings.get_company_name(), "Firma sp. z o.o.");
    EXPECT_EQ(settings.get_company_addr(), "ul. Źródlana 5/7, 90-001 Łódź");

    choose({"Anna Nowak"});
    const fs::path pdf = home() / "anna.pdf";
    generate(pdf);
    std::string text;
    // The text is stored on every try, so the one that ends the wait is the one checked below.
    ASSERT_TRUE(wait_until([&] { return !(text = report::test::pdf_text(pdf)).empty(); }));
    // The name and the address must stand on lines of their own, one right after the other.
    EXPECT_NE(text.find("Firma sp. z o.o.\nul. Źródlana 5/7, 90-001 Łódź\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace quorv::test
