/*
 * Drives a database worker with transfer commands (import, export, backup, workers files) against
 * a live SQLite file and checks what it answers, logs and leaves on disk. A test seeds the live
 * file, hands a list of commands to run(), then compares the answers the sink recorded, the log's
 * lines, and rows read back from the live file. The sink and the log gather over several runs, so
 * a test that loops over cases puts in a fresh sink for each one. Refusals are checked twice over:
 * by the answer, and by rows, folders and chosen files left as they were.
 */
#include "db/backup_files.h"
#include "fixture.h"
#include "platform/temporary_files.h"
#include "live_database.h"
#include "support/damaged_database.h"
#include "support/held_database.h"
#include "support/same_name_workers.h"
#include "support/without_file_overrides.h"
#include "unfinished_write.h"
#include "worker_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

namespace quorv {
namespace {

namespace fs = std::filesystem;
using test::WorkerFixture;

// Adds to the worker fixture the paths, sample rows and folder listings that the tests below
// share. The helpers that look at files only read, so they can be called before and after a run
// and their results compared.
class TransferCommands : public WorkerFixture {
protected:
    fs::path live_file() const { return db::database_path(documents()); }
    fs::path file(const std::string& name) const { return temp_ / name; }

    // Gives two workers, three cards and three events, which is why an import of these rows
    // answers "2,3,3"; the one recorder is not in that count. The events name cards 1 and 2 and
    // device 1 outright, so the tables must be empty and their id counters at the start when this
    // runs. A card without a worker, an event without a recorder and a NULL password are there so
    // that a copy which loses or alters empty values shows up in rows().
    void seed_sample_rows() {
        seed(
            "INSERT INTO workers (first_name, last_name, position, department, password) VALUES "
            "('Grzegorz', 'Brzęczyszczykiewicz', 'Magazynier', 'Logistyka', 'sekret'),"
            "('Agnieszka', 'Wróblewska', 'Księgowa', 'Biuro', NULL);"
            "INSERT INTO cards (token, worker_id) VALUES ('0001234567', 1), ('0007654321', 2), ('0005555555', NULL);"
            "INSERT INTO devices (mac, alias, server_auth, model_number, connection) VALUES "
            "('AA:BB:CC:DD:EE:01', 'Brama', 'token', 513, 2);"
            "INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES "
            "(1, 1, '2026-03-02T07:00:00Z', 'RFID', 'Start', 'USB'),"
            "(1, 1, '2026-03-02T15:00:00Z', 'RFID', 'Stop', 'USB'),"
            "(2, NULL, '2026-03-02T08:00:00Z', 'RFID', 'Start', 'APP')");
    }

    // Opens a connection of its own for the dump, so it gives what is stored in the live file at
    // that moment and not what a worker still has in hand. Call it between runs; two dumps are
    // compared as plain text.
    std::string rows() {
        auto conn = connect();
        return test::dump_rows(conn);
    }

    // When the file was last written; nothing when there is none.
    static std::optional<fs::file_time_type> written_at(const fs::path& path) {
        // The overload with an error code is needed: the other one throws when the file is absent,
        // and the journal asked about often is. Two absent files then compare equal, while a
        // journal that appears during an import makes the two results differ.
        std::error_code error;
        const auto time = fs::last_write_time(path, error);
        return error ? std::nullopt : std::optional(time);
    }

    // The names of a folder's entries that have the program's temporary form.
    static std::vector<std::string> temporary_names_in(const fs::path& folder) {
        std::vector<std::string> names;
        // With an error code, a folder that does not exist gives the end iterator and so an empty
        // list. A refused import leaves no Backups folder at all, and that must count as nothing
        // temporary, not as an exception.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (platform::is_temporary_name(entry.path().filename().string()))
                names.push_back(entry.path().filename().string());
        return names;
    }

    // Every file and folder under Documents, by its path there.
    std::set<std::string> folder_listing() const {
        // A set, because a directory iterator gives entries in no fixed order and two listings are
        // compared whole. It holds names only: a file rewritten in place under the same name does
        // not show here, so contents are checked separately through rows().
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(documents()))
            names.insert(entry.path().lexically_relative(documents()).string());
        return names;
    }
};

TEST_F(TransferCommands, ExportThenImportGivesTheSameRows) {
    seed_sample_rows();
    const std::string before = rows();
    const fs::path exported = file("export.db");

    ASSERT_TRUE(run({db::cmd::ExportDb{exported}}).ok());
    // The live file now differs from the export by every sample row and by one worker of its own.
    // Without that change the import could do nothing and the rows would still match; the worker
    // "Inny" is also what the safety copy is recognised by further down.
    seed(
        "DELETE FROM events; DELETE FROM cards; DELETE FROM workers; DELETE FROM devices;"
        "INSERT INTO workers (first_name, last_name) VALUES ('Inny', 'Pracownik')");
    ASSERT_TRUE(run({db::cmd::ImportDb{exported, false}}).ok());

    EXPECT_EQ(rows(), before);
    // Both runs posted to the same sink, so this exact list also shows that the export posted no
    // answer of its own. The counts are workers, cards and events, in that order.
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"import_db_done:2,3,3"}));
    EXPECT_TRUE(log_.contains("[INFO] Starting database import from " + exported.string()));
    EXPECT_TRUE(log_.contains("[INFO] Database import completed successfully from " + exported.string()));
    // The safety copy holds the database as it was before the import.
    const std::string safety = test::dump_rows(import_safety_copy_path(documents()));
    EXPECT_NE(safety.find("Inny|Pracownik"), std::string::npos);
    EXPECT_EQ(sink->last_snapshot().workers.size(), 2u);
    // The imported lists are posted before the import's end.
    const auto posts = sink->posts();
    // Finds where the import's end stands among the posts, so that the lists posted before it can
    // be told from those after. A screen that reacts to the end would otherwise still show the old
    // lists.
    const auto done = std::find(posts.begin(), posts.end(), "import_db_done:2,3,3");
    const auto snapshots_before = std::count(posts.begin(), done, "snapshot");
    // Stops the test before the subtraction below: with no snapshot before the end, 0 - 1 turned
    // into an unsigned index would read far outside the vector.
    ASSERT_GT(snapshots_before, 0);
    // The last snapshot before the end is the one at index count - 1: with two snapshots posted
    // before it, that is index 1. It must already hold the two imported workers, not the single
    // one that was live before.
    EXPECT_EQ(sink->snapshots()[static_cast<std::size_t>(snapshots_before - 1)].workers.size(), 2u);
}

TEST_F(TransferCommands, ImportingTheLiveDatabaseItselfIsRefused) {
    seed_sample_rows();
    const std::string before = rows();
    // A second name for the same file. A check that compares only the text of the two paths would
    // let this one through, and the import would then replace the live file with itself.
    fs::create_symlink(live_file(), file("link.db"));

    ASSERT_TRUE(run({db::cmd::ImportDb{live_file(), true}, db::cmd::ImportDb{file("link.db"), false}}).ok());

    // The part after the bar is for a detail and is empty for this refusal. Both commands expect
    // the same text, whether the live file is named directly or through the link, and with the
    // recorders kept or not.
    const std::string refused = "import_db_failed:chosen file is live|";
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{refused, refused}));
    EXPECT_TRUE(
        log_.contains("[ERROR] Odrzucono import: wybrany plik to żywa baza danych (" + live_file().string() + ")"));
    // The refusal has to come before the safety copy: a copy written here would overwrite the one
    // that undoes the last real import.
    EXPECT_FALSE(fs::exists(import_safety_copy_path(documents())));
    EXPECT_EQ(rows(), before);
}

// The kinds of file a user may choose. What is not one of this program's databases, or not a sound
// one, or that another program holds (a connection of its own, or its write going on in another
// process), is refused before anything is written, its refusal logged in full, the live rows and
// recorders kept: a file with none of the program's tables, without one of the three every file of
// the program holds, or with one of their names without the columns a row cannot be kept without;
// one whose index SQLite's check finds damaged. The program's own databases import, an empty one,
// one of recorders only, an older version's, its columns in any case, a newer version's with a
// column more, and one whose write another program never finished, as it was before that write;
// each brought to the current schema. The chosen file and its journal keep their bytes and times,
// the live file stays sound, nothing temporary stays in Backups, and a later command still works.
TEST_F(TransferCommands, OnlyAChosenDatabaseOfThisProgramReplacesTheLiveData) {
    seed_sample_rows();
    const std::string before = rows();
    const fs::path exported = file("export.db");
    ASSERT_TRUE(run({db::cmd::ExportDb{exported}}).ok());
    const std::string exported_bytes = test::file_bytes(exported);
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(file(name), std::ios::binary) << bytes;
        return file(name);
    };
    // Makes a file from the given SQL alone, without the program's schema, so a case decides
    // exactly which tables and columns the import finds.
    const auto database = [&](const char* name, const std::string& sql) {
        db::test::write_fixture(file(name), sql);
        return file(name);
    };
    // Makes a file that has the program's current schema and just the rows given. The connection
    // closes on return, so nothing of this process still holds the file when it is chosen for
    // import.
    const auto with_schema = [&](const char* name, const std::string& sql) {
        auto conn = test::LiveDatabase::open_with_schema(file(name));
        EXPECT_TRUE(conn.exec(sql).ok()) << name;
        return file(name);
    };
    // Starts from a byte copy of the real export and changes it only when SQL is given. With an
    // empty text the file stays identical to the export, which the cases about locks, journals and
    // damage rely on: they differ from a good file in that one thing.
    const auto export_with = [&](const char* name, const std::string& sql) {
        fs::copy_file(exported, file(name));
        if (!sql.empty()) db::test::write_fixture(file(name), sql);
        return file(name);
    };
    // Another program's write of many pages into an export, in another process: cut off, its
    // journal left beside the file, or going on throughout.
    const std::string write_of_pages =
        "UPDATE workers SET last_name = 'Zmieniony';"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
        " INSERT INTO workers (first_name, last_name, position) SELECT 'Jan', 'Nowak ' || i, hex(randomblob(100)) FROM n";
    // Leaves the state of a writer that died in the middle: pages already changed in the file and
    // a journal beside it that holds their old contents. Reading such a file properly means
    // rolling the write back first, which itself writes, so it cannot be done on the chosen file
    // if that is to keep its bytes.
    const auto cut_off = [&](const char* name) {
        const fs::path chosen = export_with(name, "");
        test::cut_off_write(chosen, write_of_pages, temp_ / (std::string("writer-") + name));
        return chosen;
    };
    const fs::path being_written = export_with("being-written.db", "");
    // Has to stay in scope until the loop below is over, although nothing reads it again: its case
    // needs the other process still inside its write when the import is tried.
    const auto writer = test::start_unfinished_write(being_written, write_of_pages, temp_ / "writer-being-written");
    const fs::path damaged_index = export_with("damaged-index.db", "");
    // The page number depends on how SQLite laid out this export, so it is taken from the helper
    // and put into the expected message instead of being written out there.
    const std::int64_t damaged_page = test::damage_index(damaged_index, "idx_events_natural");

    // What the import answers and the lines it must log, each whole.
    struct Expected {
        // For an import done, the counts of workers, cards and events in the imported file:
        // "1,1,0" is a worker and a card without an event. Recorders are left out, so a file with
        // nothing but recorders answers "0,0,0".
        std::string answer;
        // For a refusal list its error lines and nothing else: the loop takes the number of lines
        // here as the number of errors the log may hold. For an import that succeeds the lines are
        // information, and the log may then hold no error beyond the closed channel.
        std::vector<std::string> logged;
    };
    // The answer carries just the file's name, short enough to show to a user, while the log gives
    // the whole path; both come from the one name so they cannot drift apart.
    const auto not_ours = [&](const char* name) {
        return Expected{"import_db_failed:chosen file not ours|" + std::string(name),
                        {"[ERROR] Odrzucono import: wybrany plik nie jest bazą danych tego programu (" +
                         file(name).string() + ")"}};
    };
    const auto damaged = [&](const char* name, const std::string& message) {
        return Expected{"import_db_failed:chosen file damaged|" + message,
                        {"[ERROR] Odrzucono import: wybrany plik nie jest bazą danych lub jest uszkodzony (" +
                         file(name).string() + "): " + message}};
    };
    // Kept apart from the function below because the loop recognises a wait for a locked file by
    // this answer; the logged line is filled in for each file.
    const Expected held{"import_db_failed:chosen file held|busy", {}};
    const auto held_by_another = [&](const char* name) {
        return Expected{held.answer, {"[ERROR] Odrzucono import: wybrany plik jest używany przez inny program (" +
                                      file(name).string() + "): database is locked"}};
    };
    // The counts are those from before the unfinished write. That write adds 500 workers, so a
    // copy that took them in would answer 502 and not 2, and the surnames changed to "Zmieniony"
    // would show when the rows are compared.
    const auto rolled_back = [&](const char* name) {
        return Expected{"import_db_done:2,3,3",
                        {"[INFO] Obok wybranego pliku " + file(name).string() +
                             " jest dziennik niedokończonego zapisu: wycofuję ten zapis na prywatnej kopii pliku",
                         "[INFO] Wycofano niedokończony zapis na kopii wybranego pliku " + file(name).string()}};
    };
    const Expected exported_rows{"import_db_done:2,3,3", {}};
    const Expected no_rows{"import_db_done:0,0,0", {}};
    const std::vector<std::string> live_recorder{"AA:BB:CC:DD:EE:01"};
    const struct {
        const char* what;
        fs::path chosen;
        Expected expected;
        // Doubles as the verdict: an empty list means the file must be refused, and the loop then
        // checks that nothing was written. A new case of an accepted file therefore needs at least
        // one recorder here, which the kept live one always provides.
        std::vector<std::string> recorders;  // after an import, the live one kept
        bool held = false;                   // by another program's connection throughout
    } cases[] = {
        {"an empty file", write("empty.db", ""), not_ours("empty.db"), {}},
        {"another program's database", database("other.db", "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);"
                                                            "INSERT INTO notes (text) VALUES ('zakupy')"),
         not_ours("other.db"), {}},
        {"a calendar's events beside its contacts",
         database("calendar.db", "CREATE TABLE events (id INTEGER PRIMARY KEY, title TEXT, starts TEXT, ends TEXT,"
                                 " place TEXT);"
                                 "CREATE TABLE contacts (id INTEGER PRIMARY KEY, name TEXT, phone TEXT);"
                                 "INSERT INTO events (title, starts, ends, place) VALUES"
                                 " ('Narada', '2026-03-02T09:00', '2026-03-02T10:00', 'Sala 2');"
                                 "INSERT INTO contacts (name, phone) VALUES ('Jan Nowak', '600100200')"),
         not_ours("calendar.db"), {}},
        {"a payroll list's workers",
         database("payroll.db", "CREATE TABLE workers (id INTEGER PRIMARY KEY, name TEXT, salary INTEGER);"
                                "INSERT INTO workers (name, salary) VALUES ('Jan Nowak', 7200)"),
         not_ours("payroll.db"), {}},
        {"a device list's devices",
         database("devices.db", "CREATE TABLE devices (id INTEGER PRIMARY KEY, name TEXT, room TEXT, ip TEXT);"
                                "INSERT INTO devices (name, room, ip) VALUES ('Drukarka', '12', '10.0.0.7')"),
         not_ours("devices.db"), {}},
        {"our workers beside another program's cards",
         database("mixed.db", "CREATE TABLE workers (id INTEGER PRIMARY KEY, first_name TEXT NOT NULL,"
                              " last_name TEXT NOT NULL);"
                              "CREATE TABLE CARDS (id INTEGER PRIMARY KEY, number TEXT, holder TEXT);"
                              "INSERT INTO workers (first_name, last_name) VALUES ('Jan', 'Nowak')"),
         not_ours("mixed.db"), {}},
        {"our cards without their token", database("no-token.db", "CREATE TABLE cards (id INTEGER PRIMARY KEY,"
                                                                 " worker_id INTEGER)"),
         not_ours("no-token.db"), {}},
        {"a payroll program's workers of our columns beside its salaries",
         database("salaries.db", "CREATE TABLE workers (id INTEGER PRIMARY KEY, first_name TEXT, last_name TEXT);"
                                 "CREATE TABLE salaries (worker_id INTEGER, amount INTEGER);"
                                 "INSERT INTO workers (first_name, last_name) VALUES ('Jan', 'Nowak');"
                                 "INSERT INTO salaries VALUES (1, 7200)"),
         not_ours("salaries.db"), {}},
        {"a network inventory's devices of our columns",
         database("inventory.db", "CREATE TABLE devices (id INTEGER PRIMARY KEY, mac TEXT, alias TEXT);"
                                  "INSERT INTO devices (mac, alias) VALUES ('00:1A:2B:3C:4D:01', 'Router'),"
                                  " ('00:1A:2B:3C:4D:02', 'Drukarka')"),
         not_ours("inventory.db"), {}},
        {"a log's events of our columns",
         database("log.db", "CREATE TABLE events (id INTEGER PRIMARY KEY, occurred_at TEXT, event_type TEXT);"
                            "INSERT INTO events (occurred_at, event_type) VALUES ('2026-03-02T07:00:00Z', 'login')"),
         not_ours("log.db"), {}},
        {"an access-control list's cards of our columns",
         database("access.db", "CREATE TABLE cards (id INTEGER PRIMARY KEY, token TEXT);"
                               "INSERT INTO cards (token) VALUES ('0001234567')"),
         not_ours("access.db"), {}},
        {"our workers and cards beside a calendar's events",
         database("three.db", "CREATE TABLE workers (id INTEGER PRIMARY KEY, first_name TEXT, last_name TEXT);"
                              "CREATE TABLE cards (id INTEGER PRIMARY KEY, token TEXT);"
                              "CREATE TABLE events (id INTEGER PRIMARY KEY, title TEXT, starts TEXT)"),
         not_ours("three.db"), {}},
        {"a text file", write("notes.db", "To nie jest baza danych, tylko notatka.\n"),
         damaged("notes.db", "file is not a database"), {}},
        {"half an export", write("half.db", exported_bytes.substr(0, exported_bytes.size() / 2)),
         damaged("half.db", "database disk image is malformed"), {}},
        {"an export whose index has a damaged page", damaged_index,
         damaged("damaged-index.db", "On tree page " + std::to_string(damaged_page) + " cell 0: Extends off end of page"),
         {}},
        {"an export another program holds", export_with("held.db", ""), held_by_another("held.db"), {}, true},
        {"an export another program is writing into, its journal beside it", being_written,
         held_by_another("being-written.db"), {}},
        {"an export whose write another program never finished, its journal left beside it", cut_off("left.db"),
         rolled_back("left.db"), live_recorder},
        {"an export", exported, exported_rows, live_recorder},
        {"an export with no rows", with_schema("no-rows.db", ""), no_rows, live_recorder},
        {"an export of recorders only",
         with_schema("recorders.db", "INSERT INTO devices (mac, alias, model_number, connection) VALUES"
                                     " ('AA:BB:CC:DD:EE:02', 'Hala', 512, 3)"),
         no_rows, {"AA:BB:CC:DD:EE:01", "AA:BB:CC:DD:EE:02"}},
        {"a newer version's export with a column more",
         export_with("newer.db", "ALTER TABLE events ADD COLUMN note TEXT; UPDATE events SET note = 'uwaga ' || id"),
         exported_rows, live_recorder},
        {"an older version's file",
         database("old.db", "CREATE TABLE workers (id INTEGER PRIMARY KEY AUTOINCREMENT, first_name TEXT NOT NULL,"
                            " last_name TEXT NOT NULL, position TEXT, department TEXT);"
                            "CREATE TABLE cards (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL UNIQUE,"
                            " worker_id INTEGER);"
                            "CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, card_id INTEGER,"
                            " worker_id INTEGER, device_id INTEGER, occurred_at TEXT NOT NULL,"
                            " event_type TEXT NOT NULL, event_marker TEXT, event_source TEXT);"
                            "INSERT INTO workers (first_name, last_name) VALUES ('Jan', 'Nowak');"
                            "INSERT INTO cards (token, worker_id) VALUES ('0042', 1)"),
         {"import_db_done:1,1,0", {}}, live_recorder},
        {"the oldest version's file, a table of its own beside",
         database("oldest.db", "CREATE TABLE workers (id INTEGER PRIMARY KEY AUTOINCREMENT, first_name TEXT NOT NULL,"
                               " last_name TEXT NOT NULL);"
                               "CREATE TABLE cards (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL,"
                               " worker_id INTEGER);"
                               "CREATE TABLE devices (id INTEGER PRIMARY KEY AUTOINCREMENT, mac TEXT NOT NULL,"
                               " alias TEXT);"
                               "CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, card_id INTEGER,"
                               " worker_id INTEGER, device_id INTEGER, occurred_at TEXT NOT NULL,"
                               " event_type TEXT NOT NULL, event_marker TEXT);"
                               "CREATE TABLE notes (text TEXT);"
                               "INSERT INTO workers (first_name, last_name) VALUES ('Jan', 'Nowak');"
                               "INSERT INTO cards (token, worker_id) VALUES ('0042', 1);"
                               "INSERT INTO devices (mac, alias) VALUES ('AA:BB:CC:DD:EE:03', 'Stara');"
                               "INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker)"
                               " VALUES (1, 1, '2024-01-05T07:00:00Z', 'RFID', 'Start')"),
         {"import_db_done:1,1,1", {}}, {"AA:BB:CC:DD:EE:01", "AA:BB:CC:DD:EE:03"}},
        {"an older version's file spelt in capitals",
         database("capitals.db", "CREATE TABLE Workers (ID INTEGER PRIMARY KEY AUTOINCREMENT,"
                                 " First_Name TEXT NOT NULL, Last_Name TEXT NOT NULL, Position TEXT);"
                                 "CREATE TABLE CARDS (Id INTEGER PRIMARY KEY AUTOINCREMENT, TOKEN TEXT NOT NULL UNIQUE,"
                                 " Worker_Id INTEGER);"
                                 "CREATE TABLE Events (Id INTEGER PRIMARY KEY AUTOINCREMENT, Card_Id INTEGER,"
                                 " Worker_Id INTEGER, Device_Id INTEGER, Occurred_At TEXT NOT NULL,"
                                 " Event_Type TEXT NOT NULL, Event_Marker TEXT);"
                                 "INSERT INTO workers (first_name, last_name) VALUES ('Jan', 'Nowak');"
                                 "INSERT INTO cards (token, worker_id) VALUES ('0042', 1)"),
         {"import_db_done:1,1,0", {}}, live_recorder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing sqlite_sequence sets the AUTOINCREMENT counters back. Without it the workers
        // and cards added below would get ids that go on from the case before, and the sample
        // events, which name card 1 and recorder 1, would point at rows that no longer exist.
        seed("DELETE FROM events; DELETE FROM cards; DELETE FROM workers; DELETE FROM devices;"
             "DELETE FROM sqlite_sequence");
        seed_sample_rows();
        ASSERT_EQ(rows(), before);
        // The accepted cases leave a backup and a safety copy behind. They have to go before the
        // listing is taken, or a later refusal could not show that it wrote neither.
        fs::remove_all(backups_folder(documents()));
        const std::set<std::string> files_before = folder_listing();
        sink = std::make_shared<test::RecordingSink>();
        log_.clear();
        // SQLite names a rollback journal after the database with "-journal" added. In many of the
        // cases there is none before the import, and the comparisons below then check that none
        // was left beside the chosen file.
        const fs::path journal = c.chosen.string() + "-journal";
        const std::string chosen_bytes = test::file_bytes(c.chosen);
        const std::string journal_bytes = test::file_bytes(journal);
        const auto chosen_written = written_at(c.chosen);
        const auto journal_written = written_at(journal);
        test::HeldDatabase holder(c.chosen);
        if (c.held) {
            ASSERT_NO_FATAL_FAILURE(holder.hold(test::Hold::exclusive));
        }
        const auto sent = std::chrono::steady_clock::now();

        // The recorders are kept and a backup is asked for, the options with the most to write, so
        // a refusal that comes too late leaves something to find. The added worker goes through
        // the same worker after the import and shows that a refusal does not end it.
        ASSERT_TRUE(run({db::cmd::ImportDb{c.chosen, true, true}, db::cmd::AddWorker{{"Nowy", "Pracownik", "", ""}}}).ok());
        const auto took = std::chrono::steady_clock::now() - sent;
        // Let go before the checks, which read the chosen file again, and after the time is taken,
        // so the whole run passes with the file held.
        holder.release();
        // Holds for the file locked by the holder here and for the one the other process is
        // writing into. Only a lower bound is checked, since the time also covers opening the live
        // file and adding the worker; a refusal at the first busy answer would come far sooner.
        if (c.expected.answer == held.answer) {
            EXPECT_GE(took, std::chrono::seconds(5)) << "refused after the usual wait";
        }

        const auto answers = sink->answers();
        // Must stop the case if it fails: front() and back() below stand for the import and the
        // added worker only when there are exactly two answers.
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers.front(), c.expected.answer);
        // Searching backwards from position 0 matches only at the start of the text, so this tests
        // the prefix and leaves the rest of the answer open.
        EXPECT_EQ(answers.back().rfind("worker_added:", 0), 0u) << answers.back();
        const auto entries = log_.entries();
        for (const auto& line : c.expected.logged) EXPECT_EQ(std::ranges::count(entries, line), 1) << line;
        // Compared inside EXPECT_TRUE so that a difference does not print two whole databases into
        // the test's output. The written times are checked as well, because a file rewritten with
        // the same bytes would pass this line.
        EXPECT_TRUE(test::file_bytes(c.chosen) == chosen_bytes) << "the chosen file is only read";
        EXPECT_TRUE(test::file_bytes(journal) == journal_bytes) << "its journal too";
        EXPECT_EQ(written_at(c.chosen), chosen_written);
        EXPECT_EQ(written_at(journal), journal_written);
        EXPECT_EQ(single("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(temporary_names_in(backups_folder(documents())), std::vector<std::string>{});
        // A run ends with this line in the log even when all went well. It is counted and allowed
        // for below, so that the other error lines can be held to an exact number.
        const std::size_t channel_closed = log_.count("[ERROR] DB worker error: receiving on a closed channel");
        if (!c.recorders.empty()) {
            // Compares the stored CREATE statements, so a column too few, the extra column of the
            // newer file, or a changed constraint all show. The lookup by name is case-sensitive
            // in SQLite, so the tables of the file spelt in capitals must also have come out under
            // the program's own names.
            for (const auto& table : db::canonical_tables())
                EXPECT_EQ(db::normalise_schema_sql(single("SELECT sql FROM sqlite_master WHERE name = '" +
                                                          std::string(table.name) + "'")),
                          db::normalise_schema_sql(table.create_sql))
                    << table.name << " brought to the current schema";
            EXPECT_EQ(column("SELECT mac FROM devices ORDER BY mac"), c.recorders) << "the recorders kept";
            EXPECT_EQ(log_.count("[ERROR]"), channel_closed) << "no step of the import or the opening failed";
            // The answer "2,3,3" picks the plain export, the newer version's one and the one with
            // the rolled back write: in all three the live rows must equal the sample rows. The
            // worker added after the import is taken out first, as he is not part of the file.
            if (c.expected.answer == exported_rows.answer) {  // an export of the live rows, whatever its columns
                seed("DELETE FROM workers WHERE first_name = 'Nowy'");
                EXPECT_EQ(rows(), before) << "the exported rows";
            }
            continue;
        }
        // An exact number, so a second error, such as a failed backup or a failed attempt to put
        // the live file back, is caught even when the expected refusal is there too.
        EXPECT_EQ(log_.count("[ERROR]"), c.expected.logged.size() + channel_closed) << "the refusal alone";
        EXPECT_FALSE(log_.contains("Starting database import"));
        EXPECT_FALSE(fs::exists(import_safety_copy_path(documents()))) << "refused before the safety copy";
        EXPECT_EQ(folder_listing(), files_before) << "no backup, safety copy or copy before repairs";
        seed("DELETE FROM workers WHERE first_name = 'Nowy'");
        EXPECT_EQ(rows(), before);
    }
}

// A chosen file another program holds for a moment is waited for, as any held file is, then read
// and judged as any other.
TEST_F(TransferCommands, AChosenFileAnotherProgramHoldsForAMomentIsJudgedOnceFree) {
    seed_sample_rows();
    const std::string before = rows();
    const fs::path exported = file("export.db");
    ASSERT_TRUE(run({db::cmd::ExportDb{exported}}).ok());
    const fs::path payroll = file("payroll.db");
    db::test::write_fixture(payroll, "CREATE TABLE workers (id INTEGER PRIMARY KEY, first_name TEXT, last_name TEXT);"
                                     "INSERT INTO workers (first_name, last_name) VALUES ('Jan', 'Nowak')");
    // Well under the five seconds a held file is waited for in the test above, so the lock is gone
    // before the import gives up, and long enough that an import which did not wait would be seen.
    constexpr auto kHeldFor = std::chrono::milliseconds(1500);
    const struct {
        fs::path chosen;
        std::string answer;
    } cases[] = {
        {payroll, "import_db_failed:chosen file not ours|payroll.db"},
        {exported, "import_db_done:2,3,3"},
    };
    // One file is refused after the wait and the other is imported, which shows that the wait does
    // not decide the outcome. The rows come out the same either way: the refusal changes nothing,
    // and the export holds the very rows that are live.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.filename().string());
        sink = std::make_shared<test::RecordingSink>();
        test::HeldDatabase holder(c.chosen);
        ASSERT_NO_FATAL_FAILURE(holder.hold(test::Hold::exclusive));
        const auto sent = std::chrono::steady_clock::now();
        // The time is taken before this thread starts, so the lock cannot be gone earlier than
        // 1500 ms after it, and an import that finished sooner would have read a locked file. The
        // thread uses the holder by reference and must be joined before the round ends.
        std::thread release([&] {
            std::this_thread::sleep_for(kHeldFor);
            holder.release();
        });

        ASSERT_TRUE(run({db::cmd::ImportDb{c.chosen, false}}).ok());

        const auto took = std::chrono::steady_clock::now() - sent;
        release.join();
        EXPECT_EQ(sink->answers(), std::vector<std::string>{c.answer});
        EXPECT_GE(took, kHeldFor) << "the import waited for the file";
        EXPECT_EQ(rows(), before);
    }
}

// An export in WAL mode with its -wal beside it, the other program still open or the pair as it was
// left, its recorders replacing the live ones or copied with the live ones kept: the import brings
// the rows of the -wal and leaves both files byte for byte as they were, and the live database
// stays in its own journal mode, with no -wal beside it and nothing left in Backups but the safety copy.
TEST_F(TransferCommands, AChosenFileInWalModeImportsWithItsWalRowsAndStaysAsItWas) {
    seed_sample_rows();
    const fs::path live_wal = live_file().string() + "-wal";
    // Kept first, while the live database holds its recorder.
    const struct {
        bool keep_devices;
        bool still_open;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& [keep_devices, still_open] : cases) {
        SCOPED_TRACE(still_open ? "the other program still open" : "the pair as left");
        SCOPED_TRACE(keep_devices ? "the recorders kept" : "the chosen file's recorders");
        // The prefix gives each of the four rounds a file name of its own, so no round opens a
        // database or a -wal that an earlier one left.
        const std::string kept = keep_devices ? "kept-" : "";
        const fs::path written = file(kept + (still_open ? "open.db" : "written.db"));
        // Optional so that the connection can be closed in the middle of the round for the pair
        // that is left behind, or stay open through the import for the other program that still
        // runs.
        std::optional<db::Database> other = test::LiveDatabase::open_with_schema(written);
        // Turning the automatic checkpoint off keeps the inserted worker in the -wal. SQLite could
        // otherwise move him into the main file, and an import that ignored the -wal would still
        // find him.
        ASSERT_TRUE(other->exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                                "INSERT INTO workers (first_name, last_name) VALUES ('Ewa', 'Zwalu')")
                        .ok());
        fs::path chosen = written;
        // Both files are copied while the connection is open, because closing the last connection
        // checkpoints the -wal and deletes it. The copy is then a pair as a crash would leave it,
        // and the connection can go.
        if (!still_open) {
            chosen = file(kept + "left.db");
            fs::copy_file(written, chosen);
            fs::copy_file(written.string() + "-wal", chosen.string() + "-wal");
            other.reset();
        }
        const fs::path chosen_wal = chosen.string() + "-wal";
        const std::string chosen_bytes = test::file_bytes(chosen);
        const std::string wal_bytes = test::file_bytes(chosen_wal);
        ASSERT_EQ(chosen_bytes.find("Zwalu"), std::string::npos) << "the row is in the -wal only";
        sink = std::make_shared<test::RecordingSink>();
        std::vector<std::string> beside_live;
        // Looks for the live -wal at the moment of the post, while the worker is still running.
        // After the run the look would prove little: the last connection to close removes the
        // -wal, so a live file wrongly left in WAL mode for a while would pass.
        sink->on_post = [&](const std::string& kind) {
            if (kind == "import_db_done" || kind == "worker_added")
                beside_live.push_back(kind + (fs::exists(live_wal) ? " with -wal" : ""));
        };

        ASSERT_TRUE(
            run({db::cmd::ImportDb{chosen, keep_devices}, db::cmd::AddWorker{{"Nowy", "Pracownik", "", ""}}}).ok());

        ASSERT_EQ(sink->answers().size(), 2u);
        EXPECT_EQ(sink->answers().front(), "import_db_done:1,0,0");
        // Zwalu comes from the -wal and Pracownik from the command after the import. Exactly these
        // two means that the live workers were replaced and that the row outside the main file was
        // brought along.
        EXPECT_EQ(column("SELECT last_name FROM workers ORDER BY id"), (std::vector<std::string>{"Zwalu", "Pracownik"}));
        EXPECT_EQ(column("SELECT mac FROM devices"),
                  keep_devices ? std::vector<std::string>{"AA:BB:CC:DD:EE:01"} : std::vector<std::string>{});
        EXPECT_EQ(temporary_names_in(backups_folder(documents())), std::vector<std::string>{});
        EXPECT_TRUE(test::file_bytes(chosen) == chosen_bytes) << "the chosen file is only read";
        EXPECT_TRUE(test::file_bytes(chosen_wal) == wal_bytes) << "its -wal too";
        EXPECT_EQ(beside_live, (std::vector<std::string>{"import_db_done", "worker_added"}));
        EXPECT_EQ(single("PRAGMA journal_mode"), "delete");
        EXPECT_FALSE(fs::exists(live_wal));
    }
}

// Whether the live file is in WAL mode or not, it stays so through a restore of a backup in the
// other mode, and through an import whose copy meets damage the check did not see (the chosen file
// written over by another program between the two). That import is told in the words of a damaged
// file, the live file is put back from the safety copy, and a later command works.
TEST_F(TransferCommands, TheLiveDatabaseKeepsItsJournalModeThroughARestoreAndARefusedImport) {
    const fs::path backups = backups_folder(documents());
    // Puts a database with one worker into Backups under a backup's name, in the journal mode
    // asked for. WAL mode is recorded in the file itself, so it outlives the connection that
    // closes on return; that is what could carry over into the live file on a restore.
    const auto backup_in = [&](const char* name, const char* mode) {
        const fs::path backup = backups / name;
        fs::create_directories(backups);
        auto conn = test::LiveDatabase::open_with_schema(backup);
        EXPECT_TRUE(conn.exec(std::string("PRAGMA journal_mode = ") + mode +
                              "; INSERT INTO workers (first_name, last_name) VALUES ('Z', 'kopii')")
                        .ok());
        return backup;
    };
    const struct {
        const char* what;
        const char* live_mode;
        fs::path chosen;
        // True for the cases where the damage appears too late for the check, so the import has
        // begun to change the live file and must put it back. It also decides that the chosen file
        // is exported afresh for the round.
        bool written_over;  // between the check and the copy
        std::string answer;
    } cases[] = {
        {"a restore of a backup in WAL mode", "delete", backup_in("QUORV_2026-01-05-08-00-00.db", "wal"), false,
         "import_db_done:1,0,0"},
        {"a restore of a backup, the live file in WAL mode", "wal", backup_in("QUORV_2026-01-06-08-00-00.db", "delete"),
         false, "import_db_done:1,0,0"},
        {"an export written over before the copy", "delete", file("export.db"), true,
         "import_db_failed:chosen file damaged|file is not a database"},
        {"an export written over before the copy, the live file in WAL mode", "wal", file("export.db"), true,
         "import_db_failed:chosen file damaged|file is not a database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The journal mode goes first and outside a transaction, where SQLite lets it change. The
        // live file keeps it for the worker that opens it next, so each round starts from the mode
        // it names, whatever the round before left.
        seed(std::string("PRAGMA journal_mode = ") + c.live_mode +
             "; DELETE FROM events; DELETE FROM cards; DELETE FROM workers; DELETE FROM devices;"
             "DELETE FROM sqlite_sequence");
        seed_sample_rows();
        const std::string before = rows();
        // Both cases of this kind use the same export.db, and the first leaves it spoilt. It is
        // removed and exported again from the rows just seeded; on the first round there is
        // nothing to remove, which is no error.
        if (c.written_over) {
            fs::remove(c.chosen);
            ASSERT_TRUE(run({db::cmd::ExportDb{c.chosen}}).ok());
        }
        sink = std::make_shared<test::RecordingSink>();
        log_.clear();
        // Uses the log as a signal: the line announcing the start is written once the chosen file
        // has passed its check and before it is copied, so the change lands between the two
        // without any timing. Moving that log line in the import would make this test check
        // something else.
        log_.on_line = [&](const std::string& line) {
            if (!c.written_over || line.find("Starting database import from") == std::string::npos) return;
            // Opened for reading and writing, the file is not cut short, so just its first 17
            // bytes change. That covers the 16 bytes every SQLite database starts with, and SQLite
            // then answers that the file is not a database.
            std::fstream(c.chosen, std::ios::binary | std::ios::in | std::ios::out) << "Notatka, nie baza";
        };

        ASSERT_TRUE(run({db::cmd::ImportDb{c.chosen, false}, db::cmd::AddWorker{{"Nowy", "Pracownik", "", ""}}}).ok());
        // The callback refers to this round's case, so it is taken off before the round ends and a
        // later log line could call it with a reference that is gone.
        log_.on_line = {};

        ASSERT_EQ(sink->answers().size(), 2u);
        EXPECT_EQ(sink->answers().front(), c.answer);
        EXPECT_EQ(sink->answers().back().rfind("worker_added:", 0), 0u) << sink->answers().back();
        // In two cases the chosen file is in the other mode, and in the other two the live file
        // comes back from the safety copy. Either way a file was put in the live one's place, and
        // the mode read here must still be the one set at the start of the round.
        EXPECT_EQ(single("PRAGMA journal_mode"), c.live_mode);
        if (!c.written_over) continue;
        EXPECT_TRUE(log_.contains("[INFO] Przywrócono starą bazę danych po nieudanym imporcie"));
        seed("DELETE FROM workers WHERE first_name = 'Nowy'");
        EXPECT_EQ(rows(), before);
    }
}

// A missing file is refused before the backup asked for and the safety copy are written.
TEST_F(TransferCommands, AMissingFileIsNotImportedAsAnEmptyDatabase) {
    seed_sample_rows();
    const std::string before = rows();
    // The last value asks for a backup first. With it the test shows that the file is looked for
    // before that backup is made, not merely before the live rows are replaced.
    ASSERT_TRUE(run({db::cmd::ImportDb{file("gone.db"), false, true}}).ok());
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"import_db_failed:chosen file not opened|plik nie istnieje"}));
    // SQLite creates a database that does not exist unless told not to. An import that opened the
    // path in that way would leave an empty file here and could then take it for an empty
    // database.
    EXPECT_FALSE(fs::exists(file("gone.db")));
    EXPECT_FALSE(fs::exists(backups_folder(documents()))) << "neither the backup nor the safety copy written";
    EXPECT_EQ(rows(), before);
}

// A chosen file the user may not read is told as a file that could not be opened, not in the words
// of a read-only database, before the backup asked for and the safety copy are written, and
// nothing changes.
TEST_F(TransferCommands, AChosenFileThatCannotBeOpenedIsToldSoAndChangesNothing) {
    seed_sample_rows();
    const std::string before = rows();
    const fs::path chosen = file("locked.db");
    {
        // A sound database of the program, closed again before its permissions go, so that the
        // permissions are the one thing that can stop the import.
        auto other = db::open_database(chosen);
        ASSERT_TRUE(other.ok());
    }
    fs::permissions(chosen, fs::perms::none);
    Status ended;
    // A process with a superuser's rights can read a file whatever its permissions say, and the
    // import would then succeed. The result is carried out through a variable because the run
    // happens inside the callback.
    test::run_without_file_overrides([&] { ended = run({db::cmd::ImportDb{chosen, false, true}}); });
    // Given back before the first assertion, so a failure that ends the test here does not leave
    // an unreadable file behind.
    fs::permissions(chosen, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(ended.ok());
    EXPECT_EQ(sink->answers(),
              (std::vector<std::string>{"import_db_failed:chosen file not opened|unable to open database file"}));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd otwarcia pliku importu " + chosen.string() +
                              ": unable to open database file"));
    EXPECT_FALSE(fs::exists(backups_folder(documents()))) << "neither the backup nor the safety copy written";
    EXPECT_EQ(rows(), before);
}

TEST_F(TransferCommands, ImportingTheSafetyCopyUndoesTheLastImport) {
    seed_sample_rows();
    const std::string before = rows();
    const fs::path other = file("other.db");
    {
        auto imported = test::LiveDatabase::open_with_schema(other);
        ASSERT_TRUE(imported.exec("INSERT INTO workers (first_name, last_name) VALUES ('Z', 'innej bazy')").ok());
    }
    const fs::path safety = import_safety_copy_path(documents());
    // The second import reads the very file it also has to write: its safety copy goes to the path
    // it was given as its source. The sample rows must be taken from there before the copy of the
    // other database replaces them, or the undo would bring back what it was meant to undo.
    ASSERT_TRUE(run({db::cmd::ImportDb{other, false}, db::cmd::ImportDb{safety, false}}).ok());

    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"import_db_done:1,0,0", "import_db_done:2,3,3"}));
    EXPECT_EQ(rows(), before);
    // The safety copy now holds the other database, so a third import of the same file would swap
    // the two again.
    EXPECT_NE(test::dump_rows(safety).find("Z|innej bazy"), std::string::npos);
    // One entry in the folder: the safety copy itself. A copy made aside to read the source would
    // have to be gone by now.
    EXPECT_EQ(std::distance(fs::directory_iterator(safety.parent_path()), fs::directory_iterator{}), 1);
}

TEST_F(TransferCommands, ImportKeepsTheKnownRecordersOnlyWhenAsked) {
    // One recorder known only here and one that the chosen file knows too, under another alias and
    // connection. With a third that only the file has, the three ways two lists can meet are
    // covered.
    seed(
        "INSERT INTO devices (mac, alias, server_auth, model_number, connection) VALUES "
        "('AA:00', 'Stary', 'auth-old', 512, 1), ('BB:00', 'Wspólny-stary', NULL, 513, 2)");
    const fs::path other = file("other.db");
    {
        auto imported = test::LiveDatabase::open_with_schema(other);
        ASSERT_TRUE(imported
                        .exec("INSERT INTO devices (mac, alias, model_number, connection) VALUES "
                              "('BB:00', 'Wspólny-nowy', 513, 3), ('CC:00', 'Nowy', 512, 3)")
                        .ok());
    }
    ASSERT_TRUE(run({db::cmd::ImportDb{other, true}}).ok());
    // For BB:00, which is on both sides, the live row wins with its old alias; AA:00 comes back
    // with its authorisation, and CC:00 is added from the file. That makes three, although the log
    // speaks of two: it counts the live recorders put back.
    EXPECT_EQ(column("SELECT mac, alias, server_auth FROM devices ORDER BY mac"),
              (std::vector<std::string>{"AA:00|Stary|auth-old", "BB:00|Wspólny-stary|NULL", "CC:00|Nowy|NULL"}));
    EXPECT_TRUE(log_.contains("[INFO] Zachowuję 2 urządzeń przed importem"));
    EXPECT_TRUE(log_.contains("[INFO] Przywrócono 2 urządzeń po imporcie"));
    EXPECT_EQ(sink->last_devices().size(), 3u);

    // The same file without keeping: the live list is dropped, so AA:00 is gone and BB:00 takes
    // the alias from the file.
    ASSERT_TRUE(run({db::cmd::ImportDb{other, false}}).ok());
    EXPECT_EQ(column("SELECT mac, alias FROM devices ORDER BY mac"),
              (std::vector<std::string>{"BB:00|Wspólny-nowy", "CC:00|Nowy"}));
}

TEST_F(TransferCommands, ImportedDuplicatesMeetTheUniqueIndexes) {
    const fs::path other = file("old-version.db");
    {
        // A file of an older version: no unique indexes, the same event twice, workers without password.
        auto old = db::Database::open(other);
        ASSERT_TRUE(old.ok());
        ASSERT_TRUE(old->exec("CREATE TABLE workers (id INTEGER PRIMARY KEY AUTOINCREMENT, first_name TEXT NOT NULL,"
                              " last_name TEXT NOT NULL, position TEXT, department TEXT);"
                              "CREATE TABLE cards (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL UNIQUE,"
                              " worker_id INTEGER);"
                              "CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, card_id INTEGER,"
                              " worker_id INTEGER, device_id INTEGER, occurred_at TEXT NOT NULL,"
                              " event_type TEXT NOT NULL, event_marker TEXT, event_source TEXT,"
                              " based_on_event_id INTEGER);"
                              "INSERT INTO workers (first_name, last_name) VALUES ('Jan', 'Nowak');"
                              "INSERT INTO cards (token, worker_id) VALUES ('0042', 1);"
                              "INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source)"
                              " VALUES (1, '2026-01-05T07:00:00Z', 'RFID', 'Start', 'APP'),"
                              " (1, '2026-01-05T07:00:00Z', 'RFID', 'Start', 'APP')")
                        .ok());
    }
    // The event added after the import is the same as the two in the file: card, time, type and
    // marker. It reaches the table once the unique indexes are there, so it tests them, while the
    // pair in the file tests what happens before they can be built.
    ASSERT_TRUE(run({db::cmd::ImportDb{other, false},
                     db::cmd::AddEvent{"Start", 1, "Jan Nowak", "0042", "RFID", "2026-01-05T07:00:00Z"}})
                    .ok());
    // The file holds two equal events and the answer counts one: the second was removed before the
    // counting. A unique index cannot be created over duplicates, so that removal has to come
    // first.
    EXPECT_EQ(sink->answers().front(), "import_db_done:1,1,1");
    // Still one after the added event too, so neither the import nor the later command left a
    // second copy.
    EXPECT_EQ(single("SELECT COUNT(*) FROM events"), "1");
    EXPECT_EQ(single("SELECT COUNT(*) FROM sqlite_master WHERE name = 'idx_events_uniq_with_card'"), "1");
    EXPECT_EQ(single("SELECT COUNT(*) FROM pragma_table_info('workers') WHERE name = 'password'"), "1");
}

TEST_F(TransferCommands, BackupAndExportsRunThroughTheWorkerAndSpareTheLiveFile) {
    seed_sample_rows();
    // The last two commands name the live file as their target. Written out, either would destroy
    // it: one by putting a copy over the database it reads, the other by turning it into a text
    // file.
    ASSERT_TRUE(run({db::cmd::CreateBackup{"automatyczna, pierwsze uruchomienie dzisiaj"},
                     db::cmd::ExportDbAnonymous{file("anon.db")}, db::cmd::ExportDb{live_file()},
                     db::cmd::ExportWorkers{live_file()}})
                    .ok());
    // The expected text stops after the name's fixed start, because the rest of a backup's name
    // depends on when the test runs.
    EXPECT_TRUE(log_.contains("[INFO] Utworzono kopię zapasową (automatyczna, pierwsze uruchomienie dzisiaj): " +
                              backups_folder(documents()).string() + "/QUORV_"));
    // Searches the raw bytes and not the rows, so a surname that was changed in its row but still
    // lies in an unused part of a page would be found as well.
    EXPECT_EQ(test::file_bytes(file("anon.db")).find("Wróblewska"), std::string::npos);
    EXPECT_EQ(log_.count("[ERROR] Odrzucono eksport: plik docelowy to żywa baza danych"), 2u);
    EXPECT_EQ(single("SELECT last_name FROM workers WHERE id = 2"), "Wróblewska");
}

TEST_F(TransferCommands, CsvImportGivesTheCountersAndRowsAndASecondImportAddsNothing) {
    const fs::path csv = file("employees.csv");
    {
        // The first record has a comma inside quotes and two tags joined by a hyphen, the second
        // of them in small letters; the next has an id that is not a number and is skipped; the
        // last has no tag and is still a worker.
        std::ofstream(csv, std::ios::binary) << "id,firstName,lastName,position,department,rfidTags\n"
                                                "1,Jan,\"Nowak, Jr.\",Magazynier,Logistyka,00000001A1-00000001a2\n"
                                                "abc,Zły,Numer,,,00000001A3\n"
                                                "2,Ewa,Lis,,,\n";
    }
    ASSERT_TRUE(run({db::cmd::ImportWorkers{csv}, db::cmd::ImportWorkers{csv}}).ok());

    const std::string warning = "Ostrzeżenie: część rekordów miała nieprawidłowy format i została pominięta.";
    // The counts are workers added, tags added, workers read, of them already known, tags read, of
    // them already known. The first import adds 2 workers and 2 tags; the second reads the same 2
    // and 2, finds them all and adds 0 and 0. The skipped record is in none of the counts and
    // causes the warning.
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"workers_import_summary:" + warning + "|2,2,2,0,2,0",
                                                         "workers_import_summary:" + warning + "|0,0,2,2,2,2"}));
    EXPECT_EQ(
        column("SELECT w.first_name, w.last_name, w.position, c.token FROM workers w "
               "LEFT JOIN cards c ON c.worker_id = w.id ORDER BY w.id, c.token"),
        (std::vector<std::string>{"Jan|Nowak, Jr.|Magazynier|00000001A1", "Jan|Nowak, Jr.|Magazynier|00000001A2",
                                   "Ewa|Lis||NULL"}));
    EXPECT_EQ(log_.count("[ERROR] Błąd parsowania rekordu CSV: "), 2u);
}

// A database refusal in the middle of a workers file keeps what was added before it and tells how
// much that was; the loop logs the refusal.
TEST_F(TransferCommands, AWorkersFileEndedByTheDatabaseTellsWhatItAddedBeforeTheRefusal) {
    // A trigger makes the database itself refuse one surname, an error that no check of the file's
    // text can foresee. It is stored in the live file and so stays in force for all the cases
    // below.
    seed("CREATE TRIGGER refuse_worker BEFORE INSERT ON workers WHEN NEW.last_name = 'Odmowa' "
         "BEGIN SELECT RAISE(ABORT, 'odmowa'); END");
    struct Case {
        const char* file;
        const char* text;
        // The workers and then the tags added before the refusal, then SQLite's message. In
        // part.csv Jan has two tags and Ewa is refused, which gives "1,2"; Ola, who comes after
        // her, is neither counted nor stored.
        std::string told;  // after the file's path
        std::vector<std::string> stored;
    };
    const std::vector<Case> cases{
        {"part.csv",
         "id,firstName,lastName,position,department,rfidTags\n"
         "1,Jan,Nowak,,,00000001A1-00000001A2\n2,Ewa,Odmowa,,,\n3,Ola,Kos,,,00000001A3\n",
         "|1,2|odmowa", {"Jan|Nowak|00000001A1", "Jan|Nowak|00000001A2"}},
        {"part.txt", "imie,nazwisko,karta\r\nJan,Nowak,00000001A1\r\nEwa,Odmowa,\r\nOla,Kos,00000001A3\r\n",
         "|1,1|odmowa", {"Jan|Nowak|00000001A1"}},
        {"first.csv", "id,firstName,lastName,position,department,rfidTags\n1,Ewa,Odmowa,,,00000001A1\n",
         "|0,0|odmowa", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        seed("DELETE FROM cards; DELETE FROM workers");
        sink = std::make_shared<test::RecordingSink>();
        std::ofstream(file(c.file), std::ios::binary) << c.text;
        ASSERT_TRUE(run({db::cmd::ImportWorkers{file(c.file)}}).ok());
        EXPECT_EQ(sink->answers(),
                  std::vector<std::string>{"workers_import_not_stored:" + file(c.file).string() + c.told});
        EXPECT_EQ(column("SELECT w.first_name, w.last_name, c.token FROM workers w "
                         "JOIN cards c ON c.worker_id = w.id ORDER BY c.token"),
                  c.stored);
        EXPECT_TRUE(log_.contains("[ERROR] Błąd obsługi komunikatu bazy danych — pomijam, wątek kontynuuje pracę: "
                                  "odmowa"));
    }
}

TEST_F(TransferCommands, WorkersExportImportsBackUnchanged) {
    seed_sample_rows();
    const fs::path csv = file("employees.csv");
    ASSERT_TRUE(run({db::cmd::ExportWorkers{csv}, db::cmd::ImportWorkers{csv}}).ok());
    // Nothing is added and both workers are recognised by what the export wrote about them. Two
    // tags are read although three cards are stored: the third belongs to no worker, so no line of
    // the file carries it.
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"workers_import_summary:|0,0,2,2,2,2"}));
    EXPECT_EQ(single("SELECT COUNT(*) FROM workers"), "2");
}

TEST_F(TransferCommands, FilesThatAreNotWorkersFilesShowTheRightPopup) {
    // The header differs from the expected one by a single capital letter, in FirstName, so column
    // names are matched exactly.
    const fs::path bad = file("bad.csv");
    { std::ofstream(bad) << "id,FirstName,lastName,position,department\n1,a,b,c,d\n"; }
    const fs::path upper = file("upper.CSV");
    { std::ofstream(upper) << "id,firstName,lastName,position,department\n1,a,b,c,d\n"; }
    const fs::path header_only = file("header.txt");
    { std::ofstream(header_only) << "imie,nazwisko,karta\n"; }

    ASSERT_TRUE(run({db::cmd::ImportWorkers{bad}, db::cmd::ImportWorkers{upper}, db::cmd::ImportWorkers{header_only},
                     db::cmd::ImportWorkers{file("missing.csv")}})
                    .ok());
    // Four commands and one answer: the file that does not exist is told in the log alone. No
    // worker may be added by any of them, not even by the file whose ending is in capitals,
    // although its header has the right names.
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"workers_import_format_error"}));
    EXPECT_TRUE(
        log_.contains("[ERROR] Błąd obsługi komunikatu bazy danych — pomijam, wątek kontynuuje pracę: "
                      "Nie można otworzyć pliku " +
                      file("missing.csv").string()));
    EXPECT_EQ(single("SELECT COUNT(*) FROM workers"), "0");
}

// An older file carries no position or department: of two records of one name, the first adds the
// worker of empty texts beside the stored namesakes who have them and the second finds him, and a
// record of a stored worker of empty texts finds that one. Each record's tag goes to the worker that
// record added or found, not to the first worker of its name.
TEST_F(TransferCommands, OlderFileRecordsOfOneNameGiveEachTagToTheWorkerTheRecordAddedOrFound) {
    // The fourth worker has NULL for position and department and the third has texts. Ids 1 to 4
    // are then taken, so a worker the import adds gets 5 and can be told from the stored ones.
    seed(std::string(test::kSameNameWorkers) +  // Jan Kowalski 1 and 2, each with a position
         "INSERT INTO workers (id, first_name, last_name, position, department) VALUES"
         " (3, 'Ewa', 'Lis', 'Kadry', 'Biuro'), (4, 'Ewa', 'Lis', NULL, NULL)");
    const fs::path older = file("workers.txt");
    std::ofstream(older, std::ios::binary) << "Imie,Nazwisko,Karta,Stanowisko\r\n"
                                              "Jan,Kowalski,00000003C1,Kierowca\r\n"
                                              "Ewa,Lis,00000003C2,Kadry\r\n"
                                              "Jan,Kowalski,00000003C3,Magazynier\r\n";

    ASSERT_TRUE(run({db::cmd::ImportWorkers{older}}).ok());
    // One new worker for the two records of Jan Kowalski, with empty texts and not NULL. The
    // position written in the file's last column is not taken over.
    EXPECT_EQ(column("SELECT id, first_name, last_name, position, department FROM workers WHERE id > 4"),
              std::vector<std::string>{"5|Jan|Kowalski||"});
    // The second tag goes to Ewa 4 and not to Ewa 3, so a stored NULL counts as an empty text when
    // the worker is looked up. The first and third tags share worker 5; a search by name alone
    // would have given them to Jan 1.
    EXPECT_EQ(column("SELECT token, worker_id FROM cards WHERE token LIKE '00000003%' ORDER BY token"),
              (std::vector<std::string>{"00000003C1|5", "00000003C2|4", "00000003C3|5"}));
}

TEST_F(TransferCommands, OlderTextFileFromIconvDecodesPolishLetters) {
    // The stored worker already has the tag that one record of the file gives to somebody else, so
    // the import meets a tag that is taken.
    seed(
        "INSERT INTO workers (first_name, last_name, position, department) VALUES ('Ola', 'Kos', '', '');"
        "INSERT INTO cards (token, worker_id) VALUES ('0000000003', 1)");
    const fs::path utf8 = file("workers-utf8.txt");
    const fs::path older = file("workers.txt");
    {
        std::ofstream(utf8, std::ios::binary) << "Imię;Nazwisko,Nazwisko,Karta\r\n"
                                                 "Łucja!,Żółkiewska-Gęś.,0000000001\r\n"
                                                 "Jan,Nowak,0000000002\r\n"
                                                 "Zbyt,krótki\r\n"
                                                 "Paweł,Kos,0000000003\r\n"
                                                 "Bez,Karty,\r\n";
    }
    // Converting with the system's tool gives real CP1250 bytes that do not come from the
    // program's own tables, so a mistake in those cannot cancel itself out. The test needs iconv
    // on the machine and stops at the next line without it.
    const std::string iconv = "iconv -f UTF-8 -t CP1250 '" + utf8.string() + "' > '" + older.string() + "'";
    ASSERT_EQ(std::system(iconv.c_str()), 0);

    ASSERT_TRUE(run({db::cmd::ImportWorkers{older}}).ok());
    // The exclamation mark after Łucja is dropped, while the hyphen and the full stop in the
    // surname stay. Paweł is added without a tag because his already belongs to Ola, who keeps it.
    EXPECT_EQ(column("SELECT w.first_name, w.last_name, IFNULL(c.token, '-') FROM workers w "
                     "LEFT JOIN cards c ON c.worker_id = w.id ORDER BY w.id"),
              (std::vector<std::string>{"Ola|Kos|0000000003", "Łucja|Żółkiewska-Gęś.|0000000001", "Jan|Nowak|0000000002",
                                        "Paweł|Kos|-",
                                        "Bez|Karty|-"}));
    const std::string warning = "Ostrzeżenie: część rekordów miała nieprawidłowy format i została pominięta.";
    // Four workers added out of four read, none known before; three tags read, two added and one
    // already taken. The record with two fields is in no count and gives the warning.
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"workers_import_summary:" + warning + "|4,2,4,0,3,1"}));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd parsowania rekordu txt: "));
    // The last record ends with an empty tag. Stored as a card it would be a tag that matches
    // nothing, and the next worker without one would collide with it.
    EXPECT_EQ(single("SELECT COUNT(*) FROM cards WHERE token = ''"), "0");
}

}  // namespace
}  // namespace quorv
