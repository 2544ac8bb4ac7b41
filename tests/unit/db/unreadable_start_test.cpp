// A database that start-up cannot open or read is told to the user and left as it was.
#include "db/database_probe.h"
#include "db/unreadable_database.h"
#include "support/damaged_database.h"
#include "support/held_database.h"
#include "support/read_file.h"
#include "worker_fixture.h"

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

TEST_F(UnreadableStart, HeldTextSaysWhatToDoAndNotWhereTheBackupsAre) {
    EXPECT_EQ(db::unreadable_database_text(db::describe_held_database(file(), "database is locked")),
              "Baza danych jest używana przez inny program.\n" + file().string() +
                  "\n\nZamknij program, który korzysta z tego pliku, i uruchom aplikację ponownie."
                  "\n\nAplikacja zostanie zamknięta.");
}

TEST_F(UnreadableStart, TextNamesTheFileTheErrorAndTheNewestBackup) {
    const fs::path backups = documents() / "Brannomark" / "Backups";
    fs::create_directories(backups);
    std::ofstream(backups / "QUORV_2026-03-01-10-00-00.db") << "b";
    std::ofstream(backups / "QUORV_2026-01-01-10-00-00.db") << "a";
    std::ofstream(backups / "notes.txt") << "c";
    fs::last_write_time(backups / "QUORV_2026-03-01-10-00-00.db", fs::file_time_type::clock::now() - 1h);
    const auto failure = db::describe_unreadable_database(file(), "database disk image is malformed", documents());
    EXPECT_EQ(failure.newest_backup, "QUORV_2026-01-01-10-00-00.db") << "the last written, whatever its name";
    const std::string text = db::unreadable_database_text(failure);
    for (const std::string& part : {file().string(), std::string("database disk image is malformed"),
                                    backups.string(), std::string("Najnowsza kopia: QUORV_2026-01-01-10-00-00.db")})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

    fs::remove_all(backups);
    EXPECT_NE(db::unreadable_database_text(db::describe_unreadable_database(file(), "x", documents()))
                  .find("W folderze nie ma jeszcze żadnej kopii."),
              std::string::npos);
}

}  // namespace
}  // namespace quorv::test
