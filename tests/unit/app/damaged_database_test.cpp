// The real program started on a quorv.db it cannot use: damaged, or held by another program. It
// tells why in the box text, ends with exit code 1 and leaves the file as it was.
#include "db/open_database.h"
#include "sim/process/child_process.h"
#include "support/damaged_database.h"
#include "support/held_database.h"
#include "support/older_cards_files.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>

namespace quorv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A home of its own with the program's folder, a Backups folder with one copy, and no database yet.
struct Home {
    test::TempDir dir;
    fs::path app_folder = dir / "home" / "Documents" / "Brannomark";
    fs::path file = app_folder / "quorv.db";

    Home() {
        fs::create_directories(app_folder / "Backups");
        fs::create_directories(dir / "run");
        fs::permissions(dir / "run", fs::perms::owner_all);
        std::ofstream(app_folder / "Backups" / "QUORV_2026-02-03-04-05-06.db") << "copy";
    }
    std::unique_ptr<test::ChildProcess> start(const std::string& name) const {
        fs::create_directories(dir / name);
        return std::make_unique<test::ChildProcess>(std::getenv("QUORV_BINARY"),
                                                    std::map<std::string, std::string>{
                                                        {"HOME", (dir / "home").string()},
                                                        {"XDG_CONFIG_HOME", (dir / "home" / ".config").string()},
                                                        {"XDG_RUNTIME_DIR", (dir / "run").string()},
                                                        {"QT_QPA_PLATFORM", "offscreen"}},
                                                    dir / name);
    }
    // No database file is added beside it, nor a backup; settings.json may be written by the
    // window's start-up, which runs beside the database worker's first steps, unless it never ran.
    void expect_no_file_added(bool window_started = true) const {
        for (const auto& entry : fs::directory_iterator(app_folder))
            EXPECT_TRUE(entry.path() == file || entry.path().filename() == "quorv.log" ||
                        entry.path().filename() == "Backups" ||
                        (window_started && entry.path().filename() == "settings.json") ||
                        entry.path() == fs::path(file.string() + "-journal"))
                << entry.path();
        EXPECT_EQ(std::distance(fs::directory_iterator(app_folder / "Backups"), fs::directory_iterator()), 1);
    }
};

class UnusableDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("QUORV_BINARY")) GTEST_SKIP() << "QUORV_BINARY is not set";
    }
};

TEST_F(UnusableDatabase, DamagedFileIsToldInTheBoxTextTheProgramEndsWithOneAndLeavesTheFile) {
    Home home;
    test::write_damaged_database(home.file);
    const std::string bytes = test::read_file(home.file);

    auto process = home.start("first");
    EXPECT_EQ(process->wait_for_exit(30s), 1) << process->standard_error();
    const std::string console = process->standard_error();
    for (const std::string& part : {std::string("Błąd bazy danych\n"), home.file.string(),
                                    std::string("Błąd SQLite: database disk image is malformed"),
                                    (home.app_folder / "Backups").string(),
                                    std::string("Najnowsza kopia: QUORV_2026-02-03-04-05-06.db"),
                                    std::string("Aplikacja zostanie zamknięta.")})
        EXPECT_NE(console.find(part), std::string::npos) << part << "\n" << console;
    EXPECT_EQ(test::read_file(home.file), bytes);
    home.expect_no_file_added();
}

// Held exclusively or with an unsaved change, the file is told as held within seconds, not after
// the opening has waited at each of its steps, before any window could take a change that would be
// lost: nothing of the window's start-up runs (no settings written, no recorder searched, no reader
// listened to), and the program touches nothing. Once the other program lets the file go the
// program starts.
TEST_F(UnusableDatabase, HeldFileIsToldBeforeAnyWindowTheProgramEndsWithOneAndStartsOnceTheFileIsFree) {
    for (const test::Hold how : test::kHolds) {
        SCOPED_TRACE(how);
        Home home;
        {
            auto conn = db::open_database(home.file);
            ASSERT_TRUE(conn.ok());
            // A work-time event without a tag: the opening would copy the file and delete the event.
            ASSERT_TRUE(conn->exec("INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) "
                                   "VALUES (NULL, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'USB')")
                            .ok());
        }
        // Read before the hold: closing a file of the holder's process would give up its locks.
        const std::string bytes = test::read_file(home.file);
        const auto written = fs::last_write_time(home.file);
        test::HeldDatabase holder(home.file);
        ASSERT_NO_FATAL_FAILURE(holder.hold(how));

        const auto started = std::chrono::steady_clock::now();
        auto process = home.start("held");
        EXPECT_EQ(process->wait_for_exit(30s), 1) << process->standard_error();
        // The wait of 5 s for the file and the program's own start on a busy machine.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
        const std::string console = process->standard_error();
        EXPECT_NE(console.find("Błąd bazy danych\nBaza danych jest używana przez inny program.\n" + home.file.string() +
                               "\n\nZamknij program, który korzysta z tego pliku, i uruchom aplikację ponownie."
                               "\n\nAplikacja zostanie zamknięta.\n"),
                  std::string::npos)
            << console;
        EXPECT_EQ(console.find("Backups"), std::string::npos) << "a sound file wants no backup";
        EXPECT_EQ(fs::last_write_time(home.file), written);
        home.expect_no_file_added(false);
        const std::string log = test::read_file(home.app_folder / "quorv.log");
        EXPECT_NE(log.find("[ERROR] Baza danych jest używana przez inny program: database is locked"), std::string::npos)
            << log;
        for (const char* window_work : {"Discover Wi-Fi devices", "Czytnik RFID", "manifestu aktualizacji"})
            EXPECT_EQ(log.find(window_work), std::string::npos) << window_work << "\n" << log;
        holder.release();
        EXPECT_EQ(test::read_file(home.file), bytes);

        auto free = home.start("free");
        EXPECT_TRUE(free->wait_until_catching(SIGTERM, 20s)) << free->standard_error();
        ASSERT_EQ(::kill(free->pid(), SIGTERM), 0);
        EXPECT_EQ(free->wait_for_exit(20s), 0) << free->standard_error();
        EXPECT_EQ(free->standard_error().find("używana przez inny program"), std::string::npos);
    }
}

// A file an older version left in the middle of its rebuild of the tags table is no damage: the
// first start repairs it, and every start after finds it sound, with no box.
TEST_F(UnusableDatabase, FileAnOlderVersionLeftMidRebuildStartsAndStartsAgain) {
    Home home;
    const test::OlderCardsFile& older = test::older_cards_files().front();
    std::vector<std::string> old_table;
    {
        auto db = db::Database::open(home.file);
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db->exec(older.sql).ok());
        old_table = test::old_cards_table(*db);
    }
    const fs::path log = home.app_folder / "quorv.log";
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first start" : "next start");
        // Each start's own log, and a backup whose name the earlier start's cannot have taken.
        fs::remove(log);
        fs::remove_all(home.app_folder / "Backups");
        auto process = home.start(first ? "first" : "next");
        ASSERT_TRUE(process->wait_until_catching(SIGTERM, 30s)) << process->standard_error();
        // The start's backup is made once the opening is done.
        EXPECT_TRUE(test::wait_until(
            [&] { return test::read_file(log).find("Utworzono kopię zapasową (automatyczna") != std::string::npos; },
            30s))
            << test::read_file(log);
        ASSERT_EQ(::kill(process->pid(), SIGTERM), 0);
        EXPECT_EQ(process->wait_for_exit(30s), 0) << process->standard_error();
        EXPECT_EQ(process->standard_error().find("Błąd bazy danych"), std::string::npos) << process->standard_error();
        const std::string logged = test::read_file(log);
        EXPECT_EQ(logged.find("malformed"), std::string::npos) << logged;
        EXPECT_EQ(logged.find(older.first_opening.back()) != std::string::npos, first) << logged;
    }
    auto db = db::Database::open(home.file);
    ASSERT_TRUE(db.ok());
    test::expect_opened_older_file(*db, older, old_table, home.app_folder);
}

}  // namespace
}  // namespace quorv
