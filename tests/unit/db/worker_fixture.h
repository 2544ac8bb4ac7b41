#pragma once

#include "db/db_command.h"
#include "db/db_worker.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "db/sqlite.h"
#include "recording_sink.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorv::test {

// A Documents folder in a temp folder with a real quorv.db, a recording sink and a way to run
// the database worker over a script of commands.
class WorkerFixture : public ::testing::Test {
protected:
    WorkerFixture() {
        std::filesystem::create_directories(documents() / "Brannomark");
        auto conn = db::open_database(db::database_path(documents()));
        EXPECT_TRUE(conn.ok());
    }

    std::filesystem::path documents() const { return temp_ / "Documents"; }

    // A second connection to the file, for seeding and checking rows.
    db::Database connect() {
        auto conn = db::Database::open(db::database_path(documents()));
        EXPECT_TRUE(conn.ok());
        EXPECT_TRUE(conn->exec("PRAGMA foreign_keys = ON").ok());
        return std::move(*conn);
    }

    void seed(const std::string& sql) {
        auto conn = connect();
        auto done = conn.exec(sql);
        ASSERT_TRUE(done.ok()) << done.error().message;
    }

    // Runs the worker on this thread over the commands, then lets the channel close.
    Status run(std::vector<db::DbCommand> commands) {
        auto [sender, receiver] = make_channel<db::DbCommand>();
        for (auto& command : commands) static_cast<void>(sender.send(std::move(command)));
        sender = {};
        return db::db_worker_loop(std::move(receiver), sink, documents());
    }

    // Column 0 of every row of a query, as text ("NULL" for NULL).
    std::vector<std::string> column(const std::string& sql) {
        auto conn = connect();
        auto stmt = conn.prepare(sql);
        EXPECT_TRUE(stmt.ok()) << (stmt.ok() ? "" : stmt.error().message);
        std::vector<std::string> out;
        if (!stmt.ok()) return out;
        for (;;) {
            auto row = stmt->step();
            if (!row.ok() || !*row) break;
            std::string line;
            for (int i = 0; i < stmt->column_count(); ++i) {
                if (i) line += "|";
                line += stmt->is_null(i) ? "NULL" : stmt->text(i);
            }
            out.push_back(line);
        }
        return out;
    }

    std::string single(const std::string& sql) {
        auto rows = column(sql);
        return rows.empty() ? "<none>" : rows.front();
    }

    TempDir temp_;
    LogCapture log_;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

}  // namespace quorv::test
