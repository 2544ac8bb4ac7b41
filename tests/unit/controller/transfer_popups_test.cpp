// The database and workers-file popups in the real window under offscreen: the UiSettings callbacks
// that the settings view's buttons raise open them, everything after that goes by mouse against the
// real database worker and the transfer handlers, with scripted file dialogs.
#include "contract/shared_globals.h"
#include "controller/handler_context.h"
#include "controller/transfer_handlers.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "db/sqlite.h"
#include "settings/settings_store.h"
#include "support/damaged_database.h"
#include "support/db_caught_up.h"
#include "support/full_disk.h"
#include "support/held_database.h"
#include "support/log_capture.h"
#include "support/page_window.h"
#include "support/read_file.h"
#include "support/scripted_dialogs.h"
#include "support/user_folders.h"

#include <QQuickItem>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quorv {
namespace {

namespace fs = std::filesystem;

// Runs the Qt event loop while it polls, so answers queued by the database worker can arrive
// during the wait. Returns true as soon as `done` holds and false after 10 seconds, which is why
// callers put it inside ASSERT_TRUE.
bool wait_until(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }

// In an empty database Anna gets id 1 and Jan id 2, and the one card belongs to Anna. Many
// expectations below rest on these rows, such as the column text "Zielińska;Kowalski;" that stands
// for an unchanged database.
constexpr const char* seed_sql =
    "INSERT INTO workers (first_name, last_name, position, department) VALUES ('Anna', 'Zielińska', 'Kierownik', 'Biuro');"
    "INSERT INTO workers (first_name, last_name, position, department) VALUES ('Jan', 'Kowalski', '', '');"
    "INSERT INTO cards (token, worker_id) VALUES ('00000000A1', 1);";

// The usual path of a test is start(), then a UiSettings callback that opens a popup, then a file
// path put in `dialogs->answers`, then the click that asks for the file. Results come back from
// the worker later, so they are waited for and then read from the popups, the files or the log.
struct TransferPopups : test::UserFolders, test::PageWindow {
    test::ScriptedDialogs::Installed dialogs;
    test::LogCapture log;

    fs::path documents() const { return home() / "Documents"; }
    fs::path live_database() const { return db::database_path(documents()); }

    // Seeds the database before the worker is started on it, and registers the handlers before the
    // window is shown. A failed ASSERT leaves just this function, so a test that must stop with it
    // wraps the call in ASSERT_NO_FATAL_FAILURE.
    void start(const char* scheme = "dark") {
        ASSERT_NO_FATAL_FAILURE(seed_database(documents(), seed_sql));
        ASSERT_NO_FATAL_FAILURE(load_window(scheme));
        start_db_worker(documents());
        // One known line, so that the log export can be compared with the copied file byte for
        // byte.
        write(app_folder() / "quorv.log", "08:00:00 [INFO] Start\n");
        controller::HandlerContext context;
        context.db = db;
        // A plain pointer into `app`: the handlers do not own the window, so it has to stay alive
        // for as long as they may run.
        context.window = app.get();
        context.log_file = app_folder() / "quorv.log";
        context.documents = documents();
        controller::register_transfer_handlers(context);
        ASSERT_NO_FATAL_FAILURE(show_window());
    }
    // This override hides the one of UserFolders, which therefore has to be called by hand. The
    // window is closed first, while the folders its handlers were given are still set up.
    void TearDown() override {
        close_window();
        test::UserFolders::TearDown();
    }
    UiSettings& settings() { return app->global<UiSettings>(); }

    // The open popups of the window, by QML type.
    std::vector<QObject*> open_popups(const char* type) {
        std::vector<QObject*> out;
        // Closed popups are filtered out by their `opened` property. An object without that
        // property gives an invalid QVariant, which toBool() turns into false, so it is left out
        // as well.
        for (QObject* o : of_type(type))
            if (o->property("opened").toBool()) out.push_back(o);
        return out;
    }
    // The copy an import takes of the live database under a fixed name, so a later successful
    // import replaces the earlier copy.
    fs::path safety_copy() const { return app_folder() / "Backups" / "temp_import.db"; }
    // A database of workers with these last names.
    static void write_database(const fs::path& file, const std::vector<std::string>& last_names) {
        // Tests choose paths such as home()/in, which do not exist yet.
        fs::create_directories(file.parent_path());
        // open_database leaves a file that already has the tables, as the INSERT below needs them.
        // Database::open, used elsewhere in these tests, serves for files whose content the test
        // controls itself.
        auto conn = db::open_database(file);
        ASSERT_TRUE(conn.ok());
        // The names are pasted into the SQL as they are, so a name passed here must not contain a
        // single quote.
        for (const auto& name : last_names)
            ASSERT_TRUE(conn->exec("INSERT INTO workers (first_name, last_name) VALUES ('X', '" + name + "')").ok());
    }
    // The import of `chosen` asked for with the options popup, the recorders not kept unless
    // `keep_devices`; `restore` opens it as the restore of a backup.
    void ask_import(const fs::path& chosen, bool restore = false, bool keep_devices = false) {
        // Both callbacks open the same ImportDbOptionsPopup, so the steps after this choice are
        // shared.
        if (restore)
            settings().invoke_restore_db_open();
        else
            settings().invoke_import_db_open();
        ASSERT_EQ(open_popups("ImportDbOptionsPopup").size(), 1u);
        // The box is checked at every opening, so a single click is what unchecks it.
        if (!keep_devices) click(named("keep_devices_box"));
        // The answer has to be there before the click, because the confirm button asks for the
        // file while the click is being handled.
        dialogs->answers = {chosen};
        click(named("confirm_button"));
    }
    // The import's answer: the popup that tells it, once there is one.
    std::string import_answer(int within_ms) {
        // Stays empty when neither popup opens in time. Comparing the returned type name then
        // shows in the failure message whether the wrong popup came or none at all.
        std::string answer;
        // The result of the wait is dropped on purpose: a timeout already shows as an empty
        // answer.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                // Both outcomes are looked for, so an unexpected one ends the wait at once instead
                // of using up the whole time.
                for (const char* type : {"ImportDbFailedPopup", "ImportDbDonePopup"})
                    if (!open_popups(type).empty()) answer = type;
                return !answer.empty();
            },
            within_ms));
        return answer;
    }
    std::vector<std::string> backups() const {
        std::vector<std::string> names;
        // directory_iterator throws when the folder is missing, so Backups must exist by the time
        // this is called.
        for (const auto& entry : fs::directory_iterator(app_folder() / "Backups"))
            names.push_back(entry.path().filename().string());
        // The order of a directory listing is unspecified; sorted names can be compared with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Reads through a connection of its own, so it sees what is stored in the file and not what
    // the worker holds in memory. The first column of each row is followed by a semicolon: two
    // rows give "Zielińska;Kowalski;" and no rows give an empty string.
    static std::string column(const fs::path& database, const char* sql) {
        auto conn = db::Database::open(database);
        // EXPECT and not ASSERT, because the fatal macros work only in functions that return void.
        EXPECT_TRUE(conn.ok());
        std::string out;
        auto stmt = conn->prepare(sql);
        EXPECT_TRUE(stmt.ok());
        while (true) {
            auto row = stmt->step();
            // Ends at the last row and also at a failed step, so a read error shows up as a text
            // shorter than the expected one.
            if (!row.ok() || !*row) break;
            out += stmt->text(0) + ";";
        }
        return out;
    }
};

// Exports twice and cancels once in the same window, which shows that the anonymise choice of one
// opening does not carry over to the next.
TEST_F(TransferPopups, ExportWritesThePlainOrTheAnonymisedCopyTheBoxAskedFor) {
    start();
    const fs::path anonymous = home() / "out" / "QUORV_anonymous.db";
    const fs::path plain = home() / "out" / "QUORV.db";
    fs::create_directories(anonymous.parent_path());

    settings().invoke_export_db_open();
    ASSERT_EQ(open_popups("ExportDbPopup").size(), 1u);
    EXPECT_FALSE(item("anonymise_box")->property("checked").toBool());
    click(named("anonymise_box"));
    // Checked before the confirm click, so the value can have come only from the toggle.
    EXPECT_TRUE(settings().get_export_anonymized()) << "a toggle writes the setting at once";
    dialogs->answers = {anonymous};
    click(named("confirm_button"));
    EXPECT_TRUE(open_popups("ExportDbPopup").empty());
    // Read straight after the click without a wait: the save dialog has been asked by the time the
    // click returns. The writing itself is the worker's job and is waited for below.
    ASSERT_EQ(dialogs->saves.size(), 1u);
    EXPECT_EQ(dialogs->saves[0].default_name, "QUORV_anonymous.db");
    EXPECT_EQ(dialogs->saves[0].filters.at(0).name, "Baza danych");
    ASSERT_TRUE(wait_until([&] { return fs::exists(anonymous); }));
    // Searches the raw bytes rather than running a query, so a surname left behind in an index or
    // an unused page would fail the test too.
    EXPECT_EQ(test::read_file(anonymous).find("Zielińska"), std::string::npos);

    settings().invoke_export_db_open();
    EXPECT_FALSE(item("anonymise_box")->property("checked").toBool()) << "every opening starts unchecked";
    dialogs->answers = {plain};
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return fs::exists(plain); }));
    // The plain copy must hold both surnames in id order, which is the counterpart to the
    // anonymous file above.
    EXPECT_EQ(column(plain, "SELECT last_name FROM workers ORDER BY id"), "Zielińska;Kowalski;");
    EXPECT_EQ(dialogs->saves.back().default_name, "QUORV.db");

    settings().invoke_export_db_open();
    click(named("cancel_button"));
    EXPECT_TRUE(open_popups("ExportDbPopup").empty());
    // Still the two saves of the exports above, so the cancelled opening added none.
    EXPECT_EQ(dialogs->saves.size(), 2u) << "Anuluj asks for no file";
}

// Follows one successful import through the popup's counts, the live rows, the log and the backup,
// then uses the restore opener to check where its dialog starts.
TEST_F(TransferPopups, ImportShowsTheCountsOfTheImportedDatabase) {
    start();
    const fs::path other = home() / "in" / "other.db";
    fs::create_directories(other.parent_path());
    {
        // Three workers, two cards and no events: three different numbers, so a count shown on the
        // wrong line of the popup cannot pass unnoticed. The inner block closes the connection
        // before the file is chosen.
        auto conn = db::open_database(other);
        ASSERT_TRUE(conn.ok());
        ASSERT_TRUE(conn->exec("INSERT INTO workers (first_name, last_name, position, department) VALUES "
                               "('A','A','',''),('B','B','',''),('C','C','','');"
                               "INSERT INTO cards (token, worker_id) VALUES ('0000000001', 1), ('0000000002', 2);")
                        .ok());
    }
    settings().invoke_import_db_open();
    ASSERT_EQ(open_popups("ImportDbOptionsPopup").size(), 1u);
    EXPECT_TRUE(item("keep_devices_box")->property("checked").toBool());
    dialogs->answers = {other};
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return open_popups("ImportDbDonePopup").size() == 1; }));
    EXPECT_TRUE(open_popups("ImportDbOptionsPopup").empty());
    EXPECT_EQ(text_of("done_message"), "Import bazy danych zakończony pomyślnie.");
    EXPECT_EQ(text_of("workers_line"), "Pracownicy: 3");
    EXPECT_EQ(text_of("tags_line"), "Znaczniki RFID: 2");
    EXPECT_EQ(text_of("events_line"), "Zdarzenia: 0");
    // A;B;C; without Anna and Jan shows that the import replaces the rows and does not add to
    // them.
    EXPECT_EQ(column(live_database(), "SELECT first_name FROM workers ORDER BY id"), "A;B;C;");
    EXPECT_TRUE(log.contains("[INFO] Importing database (keep_devices=true, restore=false)"));
    // backup_before_import is on by default: the old rows are in a backup.
    bool backup_with_old_rows = false;
    // The prefix test passes over temp_import.db, which lies in the same folder and would hold the
    // same old rows. The backup's full name is not fixed here, so it is found by its prefix and
    // content.
    for (const auto& entry : fs::directory_iterator(app_folder() / "Backups"))
        if (entry.path().filename().string().rfind("QUORV_", 0) == 0 &&
            column(entry.path(), "SELECT last_name FROM workers ORDER BY id") == "Zielińska;Kowalski;")
            backup_with_old_rows = true;
    EXPECT_TRUE(backup_with_old_rows);

    click(named("close_button"));
    EXPECT_TRUE(open_popups("ImportDbDonePopup").empty());

    // The restore opener starts the dialog in Backups.
    settings().invoke_restore_db_open();
    // An answer of nullopt gives no file, so nothing is imported. The start folder is still
    // recorded and the log line still written, which is all that is checked here.
    dialogs->answers = {std::nullopt};
    click(named("confirm_button"));
    EXPECT_EQ(dialogs->start_folders.back(), app_folder() / "Backups");
    EXPECT_TRUE(log.contains("[INFO] Importing database (keep_devices=true, restore=true)"));
}

// The event indexes that cannot be built after the copy, another program having taken the room
// right after it: the done popup says the data was imported but the database not finished, and what
// to do.
TEST_F(TransferPopups, AnImportThatCouldNotBuildTheEventIndexesSaysSoAndWhatToDo) {
    // The folder has to exist before a file system can be mounted on it. The mount comes before
    // start(), so that what start() writes below app_folder() lands on the small disk.
    fs::create_directories(app_folder());
    test::FullDisk disk(app_folder(), "16m");
    if (!disk.mounted()) GTEST_SKIP() << "a file system can be mounted only with the right to";
    start();
    const fs::path older = home() / "in" / "older.db";
    write_database(older, {"Nowak", "Wiśniewska"});
    {
        auto conn = db::Database::open(older);
        ASSERT_TRUE(conn.ok());
        // With the event indexes gone from the chosen file, the import has to build them after the
        // copy, and that is the step meant to run out of room.
        for (const auto& index : db::event_indexes())
            ASSERT_TRUE(conn->exec("DROP INDEX " + std::string(index.name)).ok());
    }
    // The log line marks the moment between the finished copy and the building of the indexes.
    // Filling the disk any earlier would make the copy fail, and the failed popup would open
    // instead of the done one.
    log.on_line = [&](const std::string& line) {
        if (line.find("Database import completed successfully") != std::string::npos) {
            EXPECT_TRUE(disk.fill());
        }
    };
    settings().invoke_import_db_open();
    dialogs->answers = {older};
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return open_popups("ImportDbDonePopup").size() == 1; }));
    // The callback refers to the local `disk`, while `log` belongs to the fixture and lives
    // longer. Clearing it keeps a later log line from reaching a disk object that is gone.
    log.on_line = {};
    EXPECT_EQ(text_of("done_message"), "Dane zostały zaimportowane, ale nie udało się dokończyć bazy danych.");
    EXPECT_EQ(item("done_message")->property("color").value<QColor>(), QColor("#FF5722"));
    // The imported rows count although the indexes are missing: both workers of the chosen file
    // are in.
    EXPECT_EQ(text_of("workers_line"), "Pracownicy: 2");
    // The words in brackets are SQLite's own text for a full disk; the rest, including the folder,
    // comes from the program.
    EXPECT_EQ(text_of("unfinished_message"),
              QString::fromStdString("Nie udało się założyć indeksów zdarzeń, które chronią przed zapisaniem tego samego "
                                     "zdarzenia dwa razy (database or disk is full). Zwolnij miejsce na dysku w folderze " +
                                     app_folder().string() +
                                     " i uruchom aplikację ponownie: program założy je przy starcie. Do tego czasu "
                                     "zdarzenia pobrane z rejestratorów nie są zapisywane i pozostają w ich pamięci."));
    click(named("close_button"));
    EXPECT_TRUE(open_popups("ImportDbDonePopup").empty());
    // Makes room again before TearDown closes the window.
    disk.empty();
}

// Three failures in a row: the live file chosen for itself, a failure with an empty reason, and a
// file that is no database. Between them they cover the popup with and without its detail line.
TEST_F(TransferPopups, FailedImportShowsTheReasonOnlyWhenThereIsOne) {
    start();
    settings().invoke_import_db_open();
    dialogs->answers = {live_database()};
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return open_popups("ImportDbFailedPopup").size() == 1; }));
    EXPECT_EQ(text_of("failed_message"), "Import bazy danych nie powiódł się.");
    EXPECT_EQ(text_of("error_detail"), "Nie można zaimportować bazy do samej siebie — wybierz inny plik.");
    EXPECT_EQ(item("failed_message")->property("color").value<QColor>(), QColor("#FF5722"));
    // Kept as a number because the next opening replaces this popup.
    const qreal with_reason = open_popups("ImportDbFailedPopup").front()->property("height").toReal();

    // Sets the state by hand and opens the popup directly, as the imports of this test give a
    // reason.
    settings().set_import_error_text("");
    app->invoke_show_import_db_failed();
    ASSERT_EQ(open_popups("ImportDbFailedPopup").size(), 1u) << "a second opening replaces the first";
    // With an empty reason the detail item is absent, not merely blank, so the popup can shrink.
    EXPECT_EQ(named("error_detail"), nullptr);
    const qreal without = open_popups("ImportDbFailedPopup").front()->property("height").toReal();
    // The margin of 10 px makes sure that a whole line went away and not just a rounding
    // difference.
    EXPECT_GT(with_reason, without + 10);

    // A file that is not a database: the worker's reason, the live rows untouched.
    const fs::path text_file = home() / "notes.db";
    write(text_file, "not a database at all");
    settings().invoke_import_db_open();
    dialogs->answers = {text_file};
    click(named("confirm_button"));
    // Waits for the detail item and not for the popup: the reasonless failed popup opened above
    // could satisfy a wait on the type before the worker has answered.
    ASSERT_TRUE(wait_until([&] { return named("error_detail") != nullptr; }));
    // Only the presence of a reason is checked here, not its wording.
    EXPECT_FALSE(text_of("error_detail").isEmpty());
    EXPECT_EQ(column(live_database(), "SELECT last_name FROM workers ORDER BY id"), "Zielińska;Kowalski;");
}

// A chosen file that is not one of this program's databases, or not a sound one, chosen for an
// import or a backup's restore, is refused in words before anything is copied: the workers, tags,
// events and recorders stay, and no backup or safety copy is made.
TEST_F(TransferPopups, AChosenFileThatIsNotOneOfOurDatabasesIsRefusedInWordsAndChangesNothing) {
    // Seeded before start() adds its own rows, so this card and this recorder get id 1, which the
    // event refers to. The card has no worker, and the worker rows arrive afterwards with start().
    ASSERT_NO_FATAL_FAILURE(seed_database(documents(), "INSERT INTO devices (mac, alias, model_number, connection) "
                                                       "VALUES ('AA:00:00:00:00:01', 'Hala', 513, 2);"
                                                       "INSERT INTO cards (token) VALUES ('00000000B2');"
                                                       "INSERT INTO events (card_id, device_id, occurred_at, event_type,"
                                                       " event_marker, event_source) VALUES "
                                                       "(1, 1, '2026-01-05T07:00:00Z', 'RFID', 'Start', 'USB')"));
    ASSERT_NO_FATAL_FAILURE(start());
    // Joins workers, cards, events and devices into one string, so a single comparison notices a
    // change in any of these columns.
    const auto stored = [&] {
        return column(live_database(), "SELECT last_name FROM workers ORDER BY id") +
               column(live_database(), "SELECT token FROM cards") +
               column(live_database(), "SELECT occurred_at || event_source FROM events") +
               column(live_database(), "SELECT mac || alias FROM devices");
    };
    const std::string before = stored();
    const fs::path export_file = home() / "in" / "export.db";
    ASSERT_NO_FATAL_FAILURE(write_database(export_file, {"A", "B", "C"}));
    // The bytes of a sound export, from which a truncated file is cut below.
    const std::string exported = test::read_file(export_file);
    const fs::path backups_folder = app_folder() / "Backups";
    fs::create_directories(backups_folder);
    // Returns the path it has written, so the table of cases can create its files while it is
    // being built.
    const auto written = [&](const fs::path& file, const std::string& bytes) {
        write(file, bytes);
        return file;
    };
    // A valid SQLite file with a foreign table. Its QUORV_ name looks like a backup, so the
    // refusal has to come from the content.
    const fs::path notes = backups_folder / "QUORV_notatki.db";
    {
        auto other = db::Database::open(notes);
        ASSERT_TRUE(other.ok());
        ASSERT_TRUE(other->exec("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('zakupy')").ok());
    }
    const fs::path damaged_index = backups_folder / "QUORV_indeks.db";
    // One worker in a fresh file gets id 1, and the card added below gets id 1 too, as the
    // following inserts assume.
    ASSERT_NO_FATAL_FAILURE(write_database(damaged_index, {"A"}));
    {
        auto backup = db::Database::open(damaged_index);
        ASSERT_TRUE(backup.ok());
        ASSERT_TRUE(backup->exec("INSERT INTO cards (token, worker_id) VALUES ('00000000A1', 1);"
                                 "INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source)"
                                 " VALUES (1, '2026-01-05T07:00:00Z', 'RFID', 'Start', 'USB'),"
                                 " (1, '2026-01-05T15:00:00Z', 'RFID', 'Stop', 'USB')")
                        .ok());
    }
    // Done after the block above has closed its connection. The number of the damaged page is kept
    // because the expected message names it.
    const std::int64_t damaged_page = test::damage_index(damaged_index, "idx_events_natural");
    const QString unchanged = " Baza danych nie została zmieniona.";
    // SQLite opens a file of zero bytes as an empty database, so the empty file is refused for
    // lacking this program's tables, like the notes database. The text file, the half export and
    // the damaged index fail in SQLite's own checks, and their messages carry its words in
    // brackets.
    const struct {
        const char* what;
        fs::path chosen;
        bool restore;
        QString told;
    } cases[] = {
        {"an empty file", written(home() / "in" / "pusty.db", ""), false,
         "Wybrany plik pusty.db nie jest bazą danych tego programu." + unchanged},
        {"another program's database", notes, true,
         "Wybrany plik QUORV_notatki.db nie jest bazą danych tego programu." + unchanged},
        {"a text file", written(home() / "in" / "notatka.db", "To nie jest baza danych.\n"), false,
         "Wybrany plik nie jest bazą danych albo jest uszkodzony (file is not a database)." + unchanged},
        {"half an export", written(backups_folder / "QUORV_polowa.db", exported.substr(0, exported.size() / 2)), true,
         "Wybrany plik nie jest bazą danych albo jest uszkodzony (database disk image is malformed)." + unchanged},
        {"a backup whose index has a damaged page", damaged_index, true,
         "Wybrany plik nie jest bazą danych albo jest uszkodzony (On tree page " + QString::number(damaged_page) +
             " cell 0: Extends off end of page)." + unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorders box is left checked, so the refusal must also protect the devices that
        // stored() reads.
        ASSERT_NO_FATAL_FAILURE(ask_import(c.chosen, c.restore, true));
        EXPECT_EQ(import_answer(20000), "ImportDbFailedPopup");
        EXPECT_EQ(text_of("error_detail"), c.told);
        // The popup alone does not show that the worker has finished. Catching up first lets any
        // late write show in the comparison.
        ASSERT_TRUE(test::db_caught_up(*app, db));
        EXPECT_EQ(stored(), before);
        // The files planted here all begin with QUORV_, so a leftover temp_import.db would be
        // noticed.
        for (const auto& entry : fs::directory_iterator(backups_folder))
            EXPECT_EQ(entry.path().filename().string().rfind("QUORV_", 0), 0u) << "no copy made: " << entry.path();
        // Closed before the next round, or import_answer() would find this popup at once and take
        // it for the new answer.
        click(named("close_button"));
    }
}

// Another program holds quorv.db past the wait: without its safety copy the import replaces
// nothing, also once the file is free before the copy's turn would have come, and tells why as the
// not-stored popup does; the safety copy of the last import stays.
TEST_F(TransferPopups, AnImportWhoseSafetyCopyTheHeldFileRefusesLeavesTheDatabase) {
    ASSERT_NO_FATAL_FAILURE(start());
    // With the backup before the import switched off, the safety copy is the step that meets the
    // held file.
    Settings no_backup = default_settings();
    no_backup.backup_before_import = false;
    // save_settings returns an error when there is one, so nullopt means that the settings were
    // stored.
    ASSERT_EQ(save_settings(no_backup), std::nullopt);
    const fs::path chosen = home() / "in" / "other.db";
    ASSERT_NO_FATAL_FAILURE(write_database(chosen, {"Importowany"}));
    // An older safety copy with a surname of its own. If the refused import touched it, the check
    // below would read something else.
    ASSERT_NO_FATAL_FAILURE(write_database(safety_copy(), {"Sprzed-importu"}));
    test::HeldDatabase holder(live_database());

    ASSERT_NO_FATAL_FAILURE(holder.hold());
    ASSERT_NO_FATAL_FAILURE(ask_import(chosen));
    // Held until the copy is refused: what follows finds the file free.
    const bool refused = QTest::qWaitFor(
        [&] { return log.contains("[ERROR] Błąd tworzenia kopii zapasowej przed importem: database is locked"); }, 20000);
    // Released before the ASSERT, so the file does not stay held when the refusal never came.
    holder.release();
    ASSERT_TRUE(refused);
    EXPECT_EQ(import_answer(20000), "ImportDbFailedPopup");
    EXPECT_EQ(text_of("error_detail"), "Baza danych jest używana przez inny program. Spróbuj ponownie.");
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_EQ(column(live_database(), "SELECT last_name FROM workers ORDER BY id"), "Zielińska;Kowalski;");
    EXPECT_EQ(backups(), std::vector<std::string>{"temp_import.db"}) << "no part of a copy left";
    EXPECT_EQ(column(safety_copy(), "SELECT last_name FROM workers"), "Sprzed-importu;");
    // The import proper was never begun, so nothing had to be rolled back.
    EXPECT_FALSE(log.contains("Starting database import"));
    click(named("close_button"));

    // The same file again with nothing holding the database. Now the import goes through, and the
    // safety copy changes from the old marker to the rows that were live until then.
    ASSERT_NO_FATAL_FAILURE(ask_import(chosen));
    EXPECT_EQ(import_answer(10000), "ImportDbDonePopup");
    EXPECT_EQ(column(live_database(), "SELECT last_name FROM workers ORDER BY id"), "Importowany;");
    EXPECT_EQ(column(safety_copy(), "SELECT last_name FROM workers ORDER BY id"), "Zielińska;Kowalski;");
}

// Another program holds quorv.db past the wait while the settings ask for a backup before the
// import, or while the import reads the recorders it was asked to keep: without either neither an
// import nor a backup's restore replaces anything, also once the file is free before the import's
// turn would have come, and the popup tells why.
TEST_F(TransferPopups, AnImportWhoseAskedForBackupOrKeptRecordersTheHeldFileRefusesLeavesTheDatabase) {
    // Two refusals, each tried through the import and through the restore, make four rounds in one
    // window.
    struct Case {
        bool keep_devices;
        const char* refused;  // the log line of the refusal
        const char* told;
    };
    // Unchecking the box takes the reading of recorders out of the way, so the first case is
    // stopped by the backup. In the second the backup is still on by default, but the refusal
    // reported is that of reading the recorders.
    const Case cases[] = {
        {false, "[ERROR] Błąd tworzenia kopii zapasowej (przed importem) w ",
         "Nie udało się wykonać kopii zapasowej przed importem: baza danych jest używana przez inny program. Baza "
         "danych nie została zmieniona. Spróbuj ponownie."},
        {true, "[ERROR] Błąd odczytu urządzeń przed importem: database is locked",
         "Nie udało się odczytać aktualnych danych urządzeń do zachowania: baza danych jest używana przez inny "
         "program. Baza danych nie została zmieniona. Spróbuj ponownie."},
    };
    // A recorder the chosen files lack, and one renamed since they were made.
    ASSERT_NO_FATAL_FAILURE(seed_database(documents(), "INSERT INTO devices (mac, alias, model_number, connection) "
                                                       "VALUES ('AA:00:00:00:00:01', 'Hala', 513, 2),"
                                                       " ('AA:00:00:00:00:02', 'Biuro-nowe', 512, 3)"));
    ASSERT_NO_FATAL_FAILURE(start());
    const fs::path chosen = home() / "in" / "other.db";
    const fs::path backup = app_folder() / "Backups" / "QUORV_2026-01-05_08-00-00.db";
    // Both files hold the second recorder under its old alias and lack the first one. A replaced
    // database would thus show Biuro in place of Biuro-nowe, and no Hala.
    for (const fs::path& file : {chosen, backup}) {
        ASSERT_NO_FATAL_FAILURE(write_database(file, {"Importowany"}));
        auto conn = db::Database::open(file);
        ASSERT_TRUE(conn.ok());
        ASSERT_TRUE(conn->exec("INSERT INTO devices (mac, alias, model_number, connection) VALUES "
                               "('AA:00:00:00:00:02', 'Biuro', 512, 3)")
                        .ok());
    }
    test::HeldDatabase holder(live_database());
    for (const Case& c : cases) {
        for (const bool restore : {false, true}) {
            SCOPED_TRACE(std::string(c.keep_devices ? "recorders kept, " : "") + (restore ? "restore" : "import"));
            // The log is shared by all rounds, so the second round of a case would find the line
            // of the first. Counting makes the wait end at a new refusal.
            const std::size_t refusals = log.count(c.refused);
            ASSERT_NO_FATAL_FAILURE(holder.hold());
            ASSERT_NO_FATAL_FAILURE(ask_import(restore ? backup : chosen, restore, c.keep_devices));
            // Held until the step is refused: what follows finds the file free.
            const bool refused = QTest::qWaitFor([&] { return log.count(c.refused) > refusals; }, 20000);
            // Freed before anything is asserted, so the next round can take hold of the file
            // again.
            holder.release();
            ASSERT_TRUE(refused);
            EXPECT_EQ(import_answer(20000), "ImportDbFailedPopup");
            EXPECT_EQ(text_of("error_detail"), c.told);
            ASSERT_TRUE(test::db_caught_up(*app, db));
            EXPECT_TRUE(open_popups("ImportDbDonePopup").empty());
            EXPECT_EQ(column(live_database(), "SELECT last_name FROM workers ORDER BY id"), "Zielińska;Kowalski;");
            EXPECT_EQ(column(live_database(), "SELECT mac || '|' || alias FROM devices ORDER BY mac"),
                      "AA:00:00:00:00:01|Hala;AA:00:00:00:00:02|Biuro-nowe;");
            // Just the file planted above: neither a new backup nor a safety copy, not even a
            // partial one.
            EXPECT_EQ(backups(), std::vector<std::string>{backup.filename().string()}) << "no copy made, none left";
            click(named("close_button"));
        }
    }
    EXPECT_FALSE(log.contains("Starting database import"));
}

// No room in Backups, on a disk of its own, for the backup the settings ask for or the safety copy:
// the import is refused before it writes anything, and tells the folder and the room it needs.
TEST_F(TransferPopups, AnImportWithoutRoomForItsCopiesLeavesTheDatabase) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Mounted after start() and on Backups alone, so the live database keeps its room and the
    // shortage concerns the copies only.
    const test::FullDisk disk(app_folder() / "Backups");
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    const fs::path chosen = home() / "in" / "other.db";
    ASSERT_NO_FATAL_FAILURE(write_database(chosen, {"Importowany"}));
    // Written before the disk is filled, as there would be no room for it afterwards.
    ASSERT_NO_FATAL_FAILURE(write_database(safety_copy(), {"Sprzed-importu"}));
    ASSERT_TRUE(disk.fill());
    const QString told = "Za mało miejsca na dysku: import potrzebuje około 1 MB wolnego miejsca w folderze " +
                         QString::fromStdString((app_folder() / "Backups").string()) +
                         ", a jest tam 0 MB. Baza danych nie została zmieniona.";

    // One round with the backup and one without. The safety copy alone is enough for the refusal,
    // and both rounds tell the same text.
    for (const bool backup_first : {true, false}) {
        SCOPED_TRACE(backup_first ? "backup asked for" : "no backup");
        Settings stored = default_settings();
        stored.backup_before_import = backup_first;
        ASSERT_EQ(save_settings(stored), std::nullopt);
        ASSERT_NO_FATAL_FAILURE(ask_import(chosen));
        EXPECT_EQ(import_answer(10000), "ImportDbFailedPopup");
        EXPECT_EQ(text_of("error_detail"), told);
        ASSERT_TRUE(test::db_caught_up(*app, db));
        EXPECT_EQ(column(live_database(), "SELECT last_name FROM workers ORDER BY id"), "Zielińska;Kowalski;");
        // The filler is what keeps the disk full, and the other file is the planted safety copy.
        // The extra parentheses keep the macro from splitting the list at its comma.
        EXPECT_EQ(backups(), (std::vector<std::string>{"filler", "temp_import.db"}));
        EXPECT_EQ(column(safety_copy(), "SELECT last_name FROM workers"), "Sprzed-importu;");
        click(named("close_button"));
    }
}

// Runs a file with one bad line, then one with a bad header while the summary is still open, and
// last an export, all in the same window.
TEST_F(TransferPopups, WorkersFileImportShowsItsSummaryOrTheFormatError) {
    start();
    const fs::path csv = home() / "staff.csv";
    // Three data lines, of which the one with the id abc is malformed. It is not counted at all: 2
    // workers read, 2 added, 0 skipped. Ola's field splits at the hyphen into 2 tags, and the bad
    // line's tag is left out of the count. The warning is the only trace of that line.
    write(csv, "id,firstName,lastName,position,department,rfidTags\n"
               "1,Ola,Nowak,Magazynier,Logistyka,00000001A1-00000001A2\n"
               "abc,Zły,Numer,,,00000001A3\n"
               "2,Ewa,Lis,,,\n");
    // No options popup comes first here, so the answer must be in place before the callback
    // itself.
    dialogs->answers = {csv};
    settings().invoke_import_workers();
    ASSERT_TRUE(wait_until([&] { return open_popups("CsvImportDonePopup").size() == 1; }));
    EXPECT_EQ(text_of("workers_read_line"), "Wczytano 2 pracowników");
    EXPECT_EQ(text_of("workers_added_line"), "   Dodano 2, pominięto 0");
    EXPECT_EQ(text_of("tags_read_line"), "Wczytano 2 znaczników");
    EXPECT_EQ(text_of("tags_added_line"), "   Dodano 2, pominięto 0");
    EXPECT_EQ(text_of("summary_warning"),
              "Ostrzeżenie: część rekordów miała nieprawidłowy format i została pominięta.");
    QObject* summary = open_popups("CsvImportDonePopup").front();
    EXPECT_EQ(summary->property("height").toReal(), 260);
    // The button sits at the bottom of the 260 px card once the rows are laid out.
    QQuickItem* close = named("close_button");
    auto* card = qobject_cast<QQuickItem*>(summary->property("contentItem").value<QObject*>());
    // The positions are valid only after a layout pass, so it is forced before measuring.
    lay_out();
    // The button's top edge lies 216 px below the top of the card, which is 44 px above its bottom
    // edge.
    EXPECT_NEAR(close->mapToItem(card, QPointF(0, 0)).y(), 260 - 14 - 30, 1);
    EXPECT_NEAR(close->mapToScene(QPointF(0, 0)).x(), 430 + 130, 0.5);

    const fs::path broken = home() / "broken.csv";
    // The header differs from the accepted one above: FirstName has a capital F and the rfidTags
    // column is missing.
    write(broken, "id,FirstName,lastName,position,department\n1,a,b,c,d\n");
    dialogs->answers = {broken};
    settings().invoke_import_workers();
    // An absent popup proves something only after the worker has dealt with the file; without this
    // the next check would pass simply by being early.
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_TRUE(open_popups("ImportFormatErrorPopup").empty()) << "the error waits for the summary shown";
    // The button found earlier is still good, because the summary has stayed open through the
    // second import.
    click(close);
    ASSERT_TRUE(wait_until([&] { return open_popups("ImportFormatErrorPopup").size() == 1; }));
    EXPECT_TRUE(open_popups("CsvImportDonePopup").empty()) << "one main-window popup at a time";
    EXPECT_EQ(text_of("format_error_message"), "Plik ma nieprawidłowy format. Nie można wczytać pracowników.");

    // The export writes the CSV through the real worker.
    const fs::path exported = home() / "employees.csv";
    dialogs->answers = {exported};
    settings().invoke_export_workers();
    ASSERT_TRUE(wait_until([&] { return fs::exists(exported); }));
    const std::string text = test::read_file(exported);
    // Compares the first line up to the newline, so a carriage return at its end would fail as
    // well.
    EXPECT_EQ(text.substr(0, text.find('\n')), "id,firstName,lastName,position,department,rfidTags");
}

// A workers file plants no tag that is no tag number and no worker without a name, in either format:
// such lines and tags are read and counted as skipped.
TEST_F(TransferPopups, WorkersFileImportSkipsInventedTagsAndNamelessWorkers) {
    start();
    struct Case {
        const char* file;
        const char* text;
        // A pointer to the UiSettings callback that starts the import, as each of the two formats
        // has its own.
        void (UiSettings::*import)() const;
        const char* workers_read;
        const char* workers_added;
        const char* tags_read;
        const char* tags_added;
        const char* workers;  // every stored worker afterwards
        const char* tags;     // every stored tag with its worker's last name
    };
    // In staff.csv the tag field splits at hyphens into XYZ, TAG, 99 and 00000001b1: 4 read, 1
    // added, 3 skipped. The tag of the nameless Kos is not counted. The old format keeps
    // XYZ-TAG-99 as one tag, so with 00000001b4 it reads 2 and adds 1. Both files have 4 worker
    // lines, of which 2 lack a usable first name. Accepted tags are stored in capitals.
    const Case cases[] = {
        {"staff.csv",
         "id,firstName,lastName,position,department,rfidTags\n"
         "10,Ola,Żak,,,XYZ-TAG-99-00000001b1\n"
         "11,,,,,\n"
         "12,   ,Kos,,,00000001B2\n"
         "13,Ewa,Lis,,,\n",
         &UiSettings::invoke_import_workers, "Wczytano 4 pracowników", "   Dodano 2, pominięto 2",
         "Wczytano 4 znaczników", "   Dodano 1, pominięto 3", "Anna;Jan;Ola;Ewa;", "00000000A1 Zielińska;00000001B1 Żak;"},
        {"staff.txt",
         "imie,nazwisko,karta\n"
         "Iga,Wójcik,XYZ-TAG-99\n"
         ",,\n"
         "!!,Kos,00000001B3\n"
         "Piotr,Nowak,00000001b4\n",
         &UiSettings::invoke_import_workers_old, "Wczytano 4 pracowników", "   Dodano 2, pominięto 2",
         "Wczytano 2 znaczników", "   Dodano 1, pominięto 1", "Anna;Jan;Ola;Ewa;Iga;Piotr;",
         "00000000A1 Zielińska;00000001B1 Żak;00000001B4 Nowak;"},
    };
    // The order of the cases matters: both files go into the same database, so the second case
    // expects the rows of the first as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = home() / c.file;
        write(file, c.text);
        dialogs->answers = {file};
        (settings().*c.import)();
        ASSERT_TRUE(wait_until([&] { return open_popups("CsvImportDonePopup").size() == 1; }));
        EXPECT_EQ(text_of("workers_read_line"), c.workers_read);
        EXPECT_EQ(text_of("workers_added_line"), c.workers_added);
        EXPECT_EQ(text_of("tags_read_line"), c.tags_read);
        EXPECT_EQ(text_of("tags_added_line"), c.tags_added);
        EXPECT_EQ(column(live_database(), "SELECT first_name FROM workers ORDER BY id"), c.workers);
        EXPECT_EQ(column(live_database(), "SELECT c.token || ' ' || w.last_name FROM cards c "
                                          "JOIN workers w ON w.id = c.worker_id ORDER BY c.id"),
                  c.tags);
        click(named("close_button"));
        // The next round waits for a popup of the same type and must not find this one still open.
        ASSERT_TRUE(wait_until([&] { return open_popups("CsvImportDonePopup").empty(); }));
    }
    // The query above joins cards to workers and would miss a card without one. Counting the table
    // alone gives 3: the seeded card and one from each file.
    EXPECT_EQ(column(live_database(), "SELECT COUNT(*) FROM cards"), "3;") << "no tag without a worker either";
}

TEST_F(TransferPopups, LogExportCopiesTheLog) {
    start();
    const fs::path target = home() / "quorv-copy.log";
    dialogs->answers = {target};
    settings().invoke_export_logs();
    // Read without a wait, as the copy is complete when the callback returns.
    EXPECT_EQ(test::read_file(target), "08:00:00 [INFO] Start\n");
}

// Drives the log, workers and database exports into targets they cannot write and expects the same
// popup from each, then makes one export that succeeds to show that the popup stays away.
TEST_F(TransferPopups, AnExportThatWritesNothingTellsTheFileAndTheReasonInPolish) {
    start();
    const fs::path blocked = home() / "blocked";  // a file where the folder should be: not even root writes below it
    write(blocked, "x");
    // The second half is the system's own text for a path that runs through something other than a
    // folder; the first half is the program's.
    const std::string below_file = "Nie można utworzyć pliku w tym folderze: Not a directory";
    // The database exports are called with their flag directly, without ExportDbPopup. The last
    // two cases name the live database as the target and get a reason of their own, for the log
    // export as well.
    const struct {
        const char* what;
        std::function<void()> export_to;
        fs::path target;
        std::string reason;
    } cases[] = {
        {"logs", [&] { settings().invoke_export_logs(); }, blocked / "quorv.log", below_file},
        {"workers file", [&] { settings().invoke_export_workers(); }, blocked / "employees.csv", below_file},
        {"database", [&] { settings().invoke_export_db(false); }, blocked / "QUORV.db", below_file},
        {"anonymised database", [&] { settings().invoke_export_db(true); }, blocked / "QUORV_anonymous.db", below_file},
        {"onto the live database", [&] { settings().invoke_export_db(false); }, live_database(),
         "Nie można zapisać eksportu w miejscu bazy danych"},
        {"logs onto the live database", [&] { settings().invoke_export_logs(); }, live_database(),
         "Nie można zapisać eksportu w miejscu bazy danych"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again in each round, before the callback that asks for the file.
        dialogs->answers = {c.target};
        c.export_to();
        ASSERT_TRUE(wait_until([&] { return open_popups("ExportFailedPopup").size() == 1; }));
        QObject* popup = open_popups("ExportFailedPopup").front();
        EXPECT_EQ(popup->property("title").toString(), "Eksport nie powiódł się");
        EXPECT_EQ(item("file_path")->property("text").toString().toStdString(), c.target.string());
        EXPECT_EQ(item("file_note")->property("text").toString().toStdString(), c.reason);
        EXPECT_EQ(item("ok_button")->property("text").toString(), "OK");
        // Tab moves the focus to the OK button and Space presses it. The popup is then gone, so
        // the next round's wait cannot be met by an old one.
        key(Qt::Key_Tab);
        key(Qt::Key_Space);
        EXPECT_TRUE(open_popups("ExportFailedPopup").empty()) << "its OK button, a Tab stop, pressed by Space";
    }
    // Still the two seeded workers, after a database export and a log export were both aimed at
    // this file.
    EXPECT_EQ(column(live_database(), "SELECT COUNT(*) FROM workers"), "2;") << "the live database is untouched";

    const fs::path written = home() / "employees.csv";
    dialogs->answers = {written};
    settings().invoke_export_workers();
    ASSERT_TRUE(wait_until([&] { return fs::exists(written); }));
    // The file may appear before the worker's answer has been handled, so the check for no popup
    // waits for that too.
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_TRUE(open_popups("ExportFailedPopup").empty()) << "a written file opens nothing";
}

// Checks the frame's place and size first, then that neither keys nor a click outside answer it,
// and last how a second opening and a waiting result are dealt with.
TEST_F(TransferPopups, FrameIsCentredKeylessAndOneAtATime) {
    start("light");
    settings().invoke_import_db_open();
    QObject* options = open_popups("ImportDbOptionsPopup").at(0);
    auto* card = qobject_cast<QQuickItem*>(options->property("contentItem").value<QObject*>());
    EXPECT_NEAR(card->mapToScene(QPointF(0, 0)).x(), 430, 0.5);
    const qreal box = item("keep_devices_box")->height();
    // Measured against the box's real height, because that depends on how its label is laid out,
    // while the other 148 px are fixed.
    EXPECT_NEAR(options->property("height").toReal(), 148 + box, 0.5);
    EXPECT_NEAR(item("confirm_button")->mapToScene(QPointF(0, 0)).x(), 430 + 14, 0.5);
    // The second button begins 201 px after the first, which is the width of 191 px checked below
    // and a gap of 10 px.
    EXPECT_NEAR(item("cancel_button")->mapToScene(QPointF(0, 0)).x(), 430 + 14 + 201, 0.5);
    EXPECT_EQ(item("confirm_button")->width(), 191);

    // Escape, Enter and a click outside leave it open and unchanged.
    click(named("keep_devices_box"));
    EXPECT_FALSE(settings().get_keep_devices());
    key(Qt::Key_Escape);
    key(Qt::Key_Return);
    // The card begins at x 430, so this point is well outside it.
    click_at(QPointF(50, 50));
    ASSERT_EQ(open_popups("ImportDbOptionsPopup").size(), 1u);
    EXPECT_FALSE(settings().get_keep_devices());
    // No file was asked for, so Enter did not act as the confirm button.
    EXPECT_TRUE(dialogs->opens.empty());

    // The same opening again: one fresh instance, its box reset.
    settings().invoke_import_db_open();
    ASSERT_EQ(open_popups("ImportDbOptionsPopup").size(), 1u);
    // Checked again although it was unchecked above, so the reopened popup did not keep the
    // earlier choice.
    EXPECT_TRUE(item("keep_devices_box")->property("checked").toBool());

    // A result of the family waits until the question is answered.
    app->invoke_show_import_db_failed();
    EXPECT_EQ(open_popups("ImportDbOptionsPopup").size(), 1u);
    EXPECT_TRUE(open_popups("ImportDbFailedPopup").empty());
    click(named("cancel_button"));
    EXPECT_TRUE(open_popups("ImportDbOptionsPopup").empty());
    // Cancelling counts as an answer too, and the waiting result opens at once, without another
    // call.
    EXPECT_EQ(open_popups("ImportDbFailedPopup").size(), 1u);
    EXPECT_EQ(item("failed_message")->property("color").value<QColor>(), QColor("#FF5722"));
}

}  // namespace
}  // namespace quorv
