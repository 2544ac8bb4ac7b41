// The database import tells the window how far its copy has come, and ends in a result the window
// can show whatever happens, also when the worker cannot go on after it.
#include "db/db_command.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "worker_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quorv {
namespace {

namespace fs = std::filesystem;

struct ImportProgressCommand : test::WorkerFixture {
    // A database of the program with `events` events, one a minute from 2024-01-01.
    fs::path chosen_file(int events) {
        const fs::path file = temp_ / "inna-firma.db";
        auto conn = db::open_database(file);
        EXPECT_TRUE(conn.ok());
        EXPECT_TRUE(conn->exec("INSERT INTO workers (first_name, last_name) VALUES ('Olga', 'Zając');"
                               "INSERT INTO cards (token, worker_id) VALUES ('00CC000003', 1);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                               std::to_string(events) +
                               ") INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source)"
                               " SELECT 1, strftime('%Y-%m-%dT%H:%M:%SZ', '2024-01-01', '+' || i || ' minutes'),"
                               " 'RFID', 'Start', 'USB' FROM n")
                        .ok());
        return file;
    }
};

TEST_F(ImportProgressCommand, TheCopyIsToldAsItGrowsUpToTheWholeBeforeTheResult) {
    const fs::path chosen = chosen_file(20'000);
    std::size_t told_before_result = 0;
    sink->on_post = [&](const std::string& kind) {
        if (kind == "import_db_done") told_before_result = sink->import_percents().size();
    };
    ASSERT_TRUE(run({db::cmd::ImportDb{chosen, false}}).ok());

    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"import_db_done:1,1,20000"}));
    const std::vector<std::int32_t> percents = sink->import_percents();
    ASSERT_GT(percents.size(), 2u) << "the copy of many steps is told as it goes";
    EXPECT_EQ(told_before_result, percents.size()) << "nothing is told after the result";
    EXPECT_EQ(percents.back(), 100);
    for (std::size_t i = 1; i < percents.size(); ++i) EXPECT_GT(percents[i], percents[i - 1]) << "at " << i;
    EXPECT_GE(percents.front(), 0);
}

// The live file is gone from its place once the copy has begun (a folder stands there): the import
// cannot open the database again and the worker cannot go on, but the window is told the import
// failed, with the reason, rather than left waiting for a result.
TEST_F(ImportProgressCommand, AnImportAfterWhichTheDatabaseCannotBeOpenedIsToldAsFailed) {
    const fs::path chosen = chosen_file(20'000);
    const fs::path live = db::database_path(documents());
    bool moved = false;
    sink->on_post = [&](const std::string& kind) {
        if (kind != "import_db_progress" || moved) return;
        moved = true;
        fs::rename(live, temp_ / "przeniesiona.db");
        fs::create_directory(live);
    };
    const Status ended = run({db::cmd::ImportDb{chosen, false}, db::cmd::RefreshModels{}});

    ASSERT_TRUE(moved);
    ASSERT_FALSE(ended.ok()) << "the worker has no database to go on with";
    EXPECT_EQ(ended.error().message, "Failed to open database: unable to open database file");
    EXPECT_EQ(sink->answers(),
              (std::vector<std::string>{"import_db_failed:Failed to open database: unable to open database file"}));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd otwarcia bazy danych quorv.db: unable to open database file"));
}

}  // namespace
}  // namespace quorv
