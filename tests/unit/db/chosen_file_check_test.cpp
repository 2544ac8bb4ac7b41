#include "db/chosen_file_check.h"
#include "fixture.h"
#include "live_database.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string_view>

namespace quorv {
namespace {

namespace fs = std::filesystem;

// Another program acting between two steps of the check, on the check's own thread: while it lives,
// a read-only connection to a file of `file`'s name runs `act` once, when it starts reading the
// columns of the tables it found, after it has read the schema.
class BetweenTwoSteps {
public:
    BetweenTwoSteps(const fs::path& file, std::function<void()> act) : name_(file.filename()), act_(std::move(act)) {
        current_ = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&attach));
    }
    ~BetweenTwoSteps() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&attach));
        current_ = nullptr;
    }
    BetweenTwoSteps(const BetweenTwoSteps&) = delete;
    BetweenTwoSteps& operator=(const BetweenTwoSteps&) = delete;

    bool acted() const { return acted_; }

private:
    static int attach(sqlite3* db, char**, const sqlite3_api_routines*) {
        const char* opened = sqlite3_db_filename(db, "main");
        if (current_ && opened && sqlite3_db_readonly(db, "main") == 1 && fs::path(opened).filename() == current_->name_)
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &on_statement, nullptr);
        return SQLITE_OK;
    }
    static int on_statement(unsigned, void*, void*, void* sql) {
        BetweenTwoSteps* self = current_;
        if (self && !self->acted_ && std::string_view(static_cast<const char*>(sql)).starts_with("PRAGMA table_info")) {
            self->acted_ = true;
            self->act_();
        }
        return 0;
    }

    static inline BetweenTwoSteps* current_ = nullptr;
    fs::path name_;
    std::function<void()> act_;
    bool acted_ = false;
};

// The check reads the file in one read transaction, from its first read to its last: another
// program that would write between two of its steps waits for the check to end, as would one that
// would take the file for itself, so every step judges the file as the first read found it, and
// the check never waits a second time.
TEST(ChosenFileCheck, EveryStepReadsTheFileAsTheFirstReadFoundIt) {
    test::TempDir dir;
    test::LogCapture log;
    const struct {
        const char* what;
        const char* sql;  // the other program's, with no wait for the file
    } cases[] = {
        {"a write of another program", "BEGIN IMMEDIATE; DROP TABLE events; COMMIT"},
        {"another program taking the file", "BEGIN EXCLUSIVE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path chosen = dir / (std::string(c.what) + ".db");
        {
            auto conn = test::LiveDatabase::open_with_schema(chosen);
            ASSERT_TRUE(conn.exec("INSERT INTO workers (first_name, last_name) VALUES ('Jan', 'Nowak')").ok());
        }
        auto other = db::Database::open(chosen);
        ASSERT_TRUE(other.ok());
        other->wait_for_held_file(false);
        std::string answered = "not asked";
        const BetweenTwoSteps between(chosen, [&] {
            const Status done = other->exec(c.sql);
            answered = done ? "done" : done.error().message;
        });

        const db::ChosenFileCheck checked = db::check_chosen_file(chosen);

        EXPECT_TRUE(between.acted());
        EXPECT_EQ(answered, "database is locked") << "the other program waits for the check";
        EXPECT_EQ(checked, db::ChosenFileCheck{db::ChosenFile::sound}) << (log.entries().empty() ? "" : log.entries().back());
        (void)other->exec("ROLLBACK");
        EXPECT_EQ(db::test::number(*other, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'events'"), 1);
    }
}

}  // namespace
}  // namespace quorv
