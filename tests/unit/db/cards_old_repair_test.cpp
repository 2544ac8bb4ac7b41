// Files an older version left in the middle of its rebuild of `cards`, opened and imported: the
// repair points what still names the rebuild's temporary table at `cards` and never touches that
// table itself, so every later opening finds the file sound.
#include "db/cards_old_repair.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "fixture.h"
#include "support/log_capture.h"
#include "support/older_cards_files.h"
#include "support/temp_dir.h"
#include "worker_fixture.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The `_cards_old` table of a file as it was written, before any opening.
Lines old_table_of(const fs::path& file) {
    auto db = db::Database::open(file);
    EXPECT_TRUE(db.ok());
    return db ? test::old_cards_table(*db) : Lines{};
}

TEST(CardsOldRepair, OlderFilesOpenSoundAndTheSecondOpeningFindsNothingToRepair) {
    for (const auto& file : test::older_cards_files()) {
        SCOPED_TRACE(file.what);
        test::TempDir dir;
        const fs::path path = dir / "quorv.db";
        db::test::write_fixture(path, file.sql);
        const Lines old_table = old_table_of(path);
        test::LogCapture log;
        for (const Lines& logged : {file.first_opening, Lines{}}) {
            auto db = db::open_database(path);
            ASSERT_TRUE(db.ok()) << db.error().message;
            EXPECT_EQ(log.entries(), logged);
            test::expect_opened_older_file(*db, file, old_table);
            EXPECT_FALSE(db::fix_cards_old_references(*db)) << "nothing left to repair, no new connection";
            EXPECT_EQ(test::query_rows(*db, "PRAGMA foreign_keys"), Lines{"1"});
            EXPECT_EQ(test::query_rows(*db, "PRAGMA writable_schema"), Lines{"0"});
            log.clear();
        }
    }
}

// An index or a trigger of another table that only takes the old table's name refers to nothing:
// renamed, the index would be a second `cards`.
TEST(CardsOldRepair, ObjectsOfOtherTablesNamedAsTheOldTableKeepTheirNames) {
    test::TempDir dir;
    const fs::path path = dir / "quorv.db";
    std::string sql;
    for (const auto& create : db::create_schema()) sql += create + ";\n";
    const Lines own{"CREATE INDEX _cards_old ON events (device_id)",
                    "CREATE TRIGGER \"_CARDS_OLD\" AFTER DELETE ON workers BEGIN DELETE FROM events WHERE worker_id = "
                    "old.id; END"};
    for (const auto& create : own) sql += create + ";\n";
    db::test::write_fixture(path, sql);
    test::LogCapture log;
    auto db = db::open_database(path);
    ASSERT_TRUE(db.ok()) << db.error().message;
    EXPECT_EQ(log.entries(), Lines{});
    EXPECT_EQ(test::query_rows(*db, "PRAGMA integrity_check"), Lines{"ok"});
    EXPECT_EQ(test::query_rows(*db, "SELECT sql FROM sqlite_master WHERE name = '_cards_old' COLLATE NOCASE "
                                           "ORDER BY type"),
              own);
}

// The import brings the chosen file to the current schema with the whole opening, whether or not
// the live recorders are kept; the live file then opens as any other.
class CardsOldImport : public test::WorkerFixture {};

TEST_F(CardsOldImport, OlderFilesImportWithTheirRowsAndTheLiveFileOpensAgain) {
    const fs::path live = db::database_path(documents());
    for (const auto& file : test::older_cards_files()) {
        for (const bool keep_devices : {false, true}) {
            SCOPED_TRACE(std::string(file.what) + (keep_devices ? ", recorders kept" : ", recorders replaced"));
            fs::remove_all(live.parent_path());
            fs::create_directories(live.parent_path());
            ASSERT_TRUE(db::open_database(live).ok());
            seed("INSERT INTO workers (first_name, last_name) VALUES ('Jan', 'Nowak');"
                 "INSERT INTO devices (mac, alias, model_number, connection) VALUES ('AA:BB:CC:DD:EE:01', 'Hala', 512, 3)");
            const fs::path chosen = temp_ / "older.db";
            fs::remove(chosen);
            db::test::write_fixture(chosen, file.sql);
            const Lines old_table = old_table_of(chosen);
            sink = std::make_shared<test::RecordingSink>();
            log_.clear();

            ASSERT_TRUE(run({db::cmd::ImportDb{chosen, keep_devices, false}}).ok());
            EXPECT_EQ(sink->answers(), Lines{"import_db_done:2,3,3"});
            for (const auto& line : file.first_opening) EXPECT_TRUE(log_.contains(line)) << line;
            EXPECT_EQ(log_.count("[ERROR]"), log_.count("[ERROR] DB worker error: receiving on a closed channel"));
            EXPECT_EQ(column("SELECT mac FROM devices ORDER BY mac"),
                      (keep_devices ? Lines{"AA:BB:CC:DD:EE:01", "AA:BB:CC:DD:EE:07"} : Lines{"AA:BB:CC:DD:EE:07"}));

            log_.clear();
            ASSERT_TRUE(run({}).ok());
            EXPECT_FALSE(log_.contains("Wykryto")) << "the next start repairs nothing";
            EXPECT_FALSE(log_.contains("Migracja"));
            auto db = db::Database::open(live);
            ASSERT_TRUE(db.ok());
            test::expect_opened_older_file(*db, file, old_table);
        }
    }
}

}  // namespace
}  // namespace quorv
