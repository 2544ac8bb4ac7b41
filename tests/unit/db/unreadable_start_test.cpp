// A database that start-up cannot open or read is told to the user and left as it was.
#include "db/database_probe.h"
#include "db/unreadable_database.h"
#include "support/damaged_database.h"
#include "support/full_disk.h"
#include "support/held_database.h"
#include "support/read_file.h"
#include "worker_fixture.h"

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <set>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;
using namespace db::cmd;
using namespace std::chrono_literals;

class UnreadableStart : public WorkerFixture {
protected:
    fs::path file() const { return db::database_path(documents()); }

    std::set<std::string> folder_listing() const {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(documents()))
            names.insert(entry.path().lexically_relative(documents()).string());
        return names;
    }

    // Runs the worker over a file of these bytes; the worker must tell and end, touching nothing.
    void expect_told_and_untouched(const std::string& bytes, const std::string& error) {
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;
        const auto before = folder_listing();
        EXPECT_FALSE(run({AddWorker{{"Anna", "Lis", "", ""}}}).ok());
        EXPECT_EQ(sink->posts(), std::vector<std::string>{"database_unreadable:" + error});
        EXPECT_EQ(read_file(file()), bytes);
        EXPECT_EQ(folder_listing(), before) << "no journal, safety copy or other file is left";
        EXPECT_TRUE(log_.contains("[ERROR] Błąd odczytu bazy danych: " + error));
    }
};

TEST_F(UnreadableStart, FileCutShortWithRandomBytesIsToldAndItsBytesStay) {
    fs::remove(file());
    write_damaged_database(file());
    expect_told_and_untouched(read_file(file()), "database disk image is malformed");
}

TEST_F(UnreadableStart, FileThatIsNoDatabaseIsToldAndItsBytesStay) {
    expect_told_and_untouched(std::string(8192, 'x'), "file is not a database");
}

TEST_F(UnreadableStart, HealthyAndMissingFilesAreNotTold) {
    EXPECT_EQ(db::probe_database(file()), std::nullopt);
    EXPECT_EQ(db::probe_database(documents() / "none.db"), std::nullopt);
    // A file left in WAL mode (as an imported one may be) and one still open in that mode.
    seed("PRAGMA journal_mode = WAL; INSERT INTO workers (first_name, last_name) VALUES ('Anna', 'Lis')");
    EXPECT_EQ(db::probe_database(file()), std::nullopt);
    {
        auto writer = connect();
        ASSERT_TRUE(writer.exec("INSERT INTO workers (first_name, last_name) VALUES ('Jan', 'Bak')").ok());
        EXPECT_EQ(db::probe_database(file()), std::nullopt);
    }
    EXPECT_TRUE(run({}).ok());
    EXPECT_EQ(sink->posts().front(), "workers_and_tags");
}

TEST_F(UnreadableStart, ReadFailureAfterTheOpeningIsToldToo) {
    // Opens fine, but the first reload fails: a trigger refuses the DELETE of its cleanup of an
    // event that contradicts its recorder's model.
    seed("INSERT INTO workers (first_name, last_name, position, department) VALUES ('Anna', 'Lis', '', '');"
         "INSERT INTO devices (mac, model_number, connection) VALUES ('AA', 512, 1);"
         "INSERT INTO cards (token, worker_id) VALUES ('T1', 1);"
         "INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source, device_id) "
         "VALUES (1, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'USB', 1);"
         "CREATE TRIGGER no_delete BEFORE DELETE ON events BEGIN SELECT RAISE(ABORT, 'events are locked'); END");
    EXPECT_FALSE(run({}).ok());
    EXPECT_EQ(sink->posts(), (std::vector<std::string>{"workers_and_tags", "devices",
                                                       "database_unreadable:events are locked"}));
}

// A sound file that another program holds: told within seconds, without a word of backups, before
// the opening waits for it or writes to it; with the file free the start goes on as always.
TEST_F(UnreadableStart, FileHeldByAnotherProgramIsToldAtOnceAndLeftAsItWas) {
    // A work-time event without a tag: the opening would copy the file and delete the event.
    seed("INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) "
         "VALUES (NULL, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'USB')");
    for (const Hold how : kHolds) {
        SCOPED_TRACE(how);
        sink = std::make_shared<RecordingSink>();
        HeldDatabase holder(file());
        ASSERT_NO_FATAL_FAILURE(holder.hold(how));
        const std::string bytes = read_file(file());
        const auto written = fs::last_write_time(file());
        const auto before = folder_listing();
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(run({AddWorker{{"Anna", "Lis", "", ""}}}).ok());
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
        EXPECT_EQ(sink->posts(), std::vector<std::string>{"database_held:database is locked"});
        EXPECT_EQ(read_file(file()), bytes);
        EXPECT_EQ(fs::last_write_time(file()), written);
        EXPECT_EQ(folder_listing(), before) << "no safety copy or other file is left";
        EXPECT_TRUE(log_.contains("[ERROR] Baza danych jest używana przez inny program: database is locked"));
    }
    sink = std::make_shared<RecordingSink>();
    EXPECT_TRUE(run({}).ok());
    EXPECT_EQ(sink->posts().front(), "workers_and_tags");
    EXPECT_EQ(single("SELECT COUNT(*) FROM events"), "0") << "the repair is made once the file is free";
}

// Without room on the disk of its folder the file cannot be read: the start tells the folder and
// what to free, and no backup to restore, as the file is sound; the file is left as it was.
TEST_F(UnreadableStart, AStartWithoutRoomToReadTheFileTellsTheFolderAndWhatToFree) {
    const struct {
        const char* what;
        std::string sql;    // seeded before the disk is filled
        std::string error;  // SQLite's
    } cases[] = {
        {"a file in WAL mode, whose -shm cannot be made",
         "PRAGMA journal_mode = WAL; INSERT INTO workers (first_name, last_name) VALUES ('Anna', 'Lis')",
         "disk I/O error"},
        {"a file whose first reload deletes an event that contradicts its recorder's model",
         "INSERT INTO devices (mac, model_number, connection) VALUES ('AA', 512, 1);"
         "INSERT INTO cards (token) VALUES ('T1');"
         "INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source, device_id) "
         "VALUES (1, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'USB', 1)",
         "database or disk is full"},
    };
    const fs::path folder = file().parent_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        FullDisk disk(folder, "4m");
        if (!disk.mounted()) GTEST_SKIP() << "a file system can be mounted only with the right to";
        ASSERT_TRUE(db::open_database(file()).ok());
        seed(c.sql);
        fs::create_directories(folder / "Backups");
        std::ofstream(folder / "Backups" / "QUORV_2026-02-03-04-05-06.db") << "copy";
        const std::string bytes = read_file(file());
        ASSERT_TRUE(disk.fill());
        sink = std::make_shared<RecordingSink>();

        EXPECT_FALSE(run({}).ok());
        ASSERT_FALSE(sink->posts().empty());
        EXPECT_EQ(sink->posts().back(), "database_unreadable:" + c.error);
        EXPECT_EQ(sink->unreadable_texts(),
                  std::vector<std::string>{
                      "Nie udało się otworzyć ani odczytać bazy danych, bo na dysku zabrakło miejsca:\n" +
                      file().string() + "\n\nBłąd SQLite: " + c.error + "\n\nFolder bazy danych:\n" + folder.string() +
                      "\n\nZwolnij na dysku tego folderu co najmniej tyle miejsca, ile zajmuje plik bazy danych "
                      "(około 1 MB), i uruchom aplikację ponownie.\n\nAplikacja zostanie zamknięta."});
        EXPECT_EQ(read_file(file()), bytes);
    }
}

// Want of room is SQLite's full disk, or a failed read or write on a disk without room; a failed
// read with room left, or a damaged file, is told with the backups.
TEST_F(UnreadableStart, OnlyAFullDiskOrAFailedReadWithoutRoomIsToldAsWantOfRoom) {
    const struct {
        const char* what;
        Error error;
        bool no_room;
    } cases[] = {
        {"SQLite's full disk", {"database or disk is full", 0, SQLITE_FULL}, true},
        {"a failed read with room left", {"disk I/O error", 0, SQLITE_IOERR_READ}, false},
        {"a damaged file", {"database disk image is malformed", 0, SQLITE_CORRUPT}, false},
    };
    for (const auto& c : cases) {
        const std::string text =
            db::unreadable_database_text(db::describe_unreadable_database(file(), c.error, documents()));
        EXPECT_EQ(text.starts_with("Nie udało się otworzyć ani odczytać bazy danych, bo na dysku zabrakło miejsca"),
                  c.no_room)
            << c.what << "\n" << text;
        EXPECT_EQ(text.find("Backups") == std::string::npos, c.no_room) << c.what << "\n" << text;
    }
}

TEST_F(UnreadableStart, HeldTextSaysWhatToDoAndNotWhereTheBackupsAre) {
    EXPECT_EQ(db::unreadable_database_text(db::describe_held_database(file(), "database is locked")),
              "Baza danych jest używana przez inny program.\n" + file().string() +
                  "\n\nZamknij program, który korzysta z tego pliku, i uruchom aplikację ponownie."
                  "\n\nAplikacja zostanie zamknięta.");
}

// The newest copy offered is never the import's safety copy, written last or not: restoring it
// would undo the last import. It is named apart, with what it holds.
TEST_F(UnreadableStart, TextNamesTheFileTheErrorAndTheNewestBackup) {
    const fs::path backups = documents() / "Brannomark" / "Backups";
    const Error damaged{"database disk image is malformed", 0, SQLITE_CORRUPT};
    const std::string safety_copy_line =
        "Plik temp_import.db to kopia danych sprzed ostatniego importu bazy danych: jej przywrócenie cofa ten import.";
    fs::create_directories(backups);
    std::ofstream(backups / "QUORV_2026-03-01-10-00-00.db") << "b";
    std::ofstream(backups / "QUORV_2026-01-01-10-00-00.db") << "a";
    std::ofstream(backups / "notes.txt") << "c";
    std::ofstream(backups / "temp_import.db") << "d";
    fs::last_write_time(backups / "QUORV_2026-03-01-10-00-00.db", fs::file_time_type::clock::now() - 1h);
    fs::last_write_time(backups / "temp_import.db", fs::file_time_type::clock::now() + 1h);
    const auto failure = db::describe_unreadable_database(file(), damaged, documents());
    EXPECT_EQ(failure.newest_backup, "QUORV_2026-01-01-10-00-00.db") << "the last written, whatever its name";
    const std::string text = db::unreadable_database_text(failure);
    EXPECT_NE(text.find("Błąd SQLite: database disk image is malformed\n\nAutomatyczne kopie zapasowe znajdują się "
                        "w folderze Backups:\n" +
                        backups.string() + "\nNajnowsza kopia: QUORV_2026-01-01-10-00-00.db\n" + safety_copy_line +
                        "\n\nAplikacja zostanie zamknięta."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(file().string()), std::string::npos) << text;

    const auto text_with = [&] {
        return db::unreadable_database_text(db::describe_unreadable_database(file(), damaged, documents()));
    };
    for (const char* name : {"QUORV_2026-03-01-10-00-00.db", "QUORV_2026-01-01-10-00-00.db"})
        fs::remove(backups / name);
    EXPECT_NE(text_with().find("Backups:\n" + backups.string() + "\n" + safety_copy_line + "\n\n"), std::string::npos)
        << "no other copy: " << text_with();
    fs::remove_all(backups);
    EXPECT_NE(text_with().find("Backups:\n" + backups.string() + "\nW folderze nie ma jeszcze żadnej kopii.\n\n"),
              std::string::npos)
        << text_with();
}

}  // namespace
}  // namespace quorv::test
