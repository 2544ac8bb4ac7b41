/*
 * Tests the thin layer over SQLite: opening a database, preparing, binding and stepping
 * statements, errors and transactions. A statement is prepared, bound, then run or stepped, and
 * needs a reset before it is bound again. Failures come back as values with SQLite's message and
 * extended code.
 */
#include "db/sqlite.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace quorv::db {
namespace {

// Every call gives a new, empty database, so tests share no tables.
Database memory_db() {
    auto db = Database::open_in_memory();
    EXPECT_TRUE(db.ok());
    return std::move(db).value();
}

TEST(Sqlite, BindsAndReadsEveryTypeWithNullDefaults) {
    Database db = memory_db();
    ASSERT_TRUE(db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, amount INTEGER, ratio REAL)"));
    auto insert = db.prepare("INSERT INTO t (name, amount, ratio) VALUES (?1, ?2, ?3)");
    ASSERT_TRUE(insert.ok()) << insert.error().message;
    // Values go to ?1, ?2 and ?3 in order. 1 << 40 does not fit in 32 bits, so narrowing anywhere
    // on the way in or out would show.
    ASSERT_TRUE(insert->bind_all("Łukasz \"x\"", std::int64_t{1} << 40, 2.5));
    ASSERT_TRUE(insert->run());
    EXPECT_EQ(db.changes(), 1);
    EXPECT_EQ(db.last_insert_rowid(), 1);

    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    insert->reset();
    // An empty optional, nullopt and nullptr are three ways to bind NULL.
    ASSERT_TRUE(insert->bind_all(std::optional<std::string>{}, std::nullopt, nullptr));
    ASSERT_TRUE(insert->run());
    EXPECT_EQ(db.last_insert_rowid(), 2);

    auto select = db.prepare("SELECT name, amount, ratio FROM t ORDER BY id");
    ASSERT_TRUE(select.ok());
    ASSERT_TRUE(*select->step());
    EXPECT_EQ(select->text(0), "Łukasz \"x\"");
    EXPECT_EQ(select->int64(1), std::int64_t{1} << 40);
    EXPECT_DOUBLE_EQ(select->real(2), 2.5);
    EXPECT_EQ(select->optional_int64(1), std::int64_t{1} << 40);

    ASSERT_TRUE(*select->step());
    EXPECT_TRUE(select->is_null(0));
    // The plain readers turn NULL into "" or 0. Only is_null and the optional readers can tell it
    // from a stored empty text or zero.
    EXPECT_EQ(select->text(0), "");
    EXPECT_EQ(select->optional_text(0), std::nullopt);
    EXPECT_EQ(select->int64(1), 0);
    EXPECT_EQ(select->optional_int64(1), std::nullopt);
    // Here step itself succeeds; the false inside the result means there are no more rows.
    EXPECT_FALSE(*select->step());
}

TEST(Sqlite, TextKeepsEmbeddedZeroBytes) {
    Database db = memory_db();
    auto select = db.prepare("SELECT ?1");
    ASSERT_TRUE(select.ok());
    // The length is given because a string built from the bare literal would end at the zero byte
    // and hold only "a".
    const std::string value("a\0b", 3);
    ASSERT_TRUE(select->bind_text(1, value));
    ASSERT_TRUE(*select->step());
    EXPECT_EQ(select->text(0), value);
}

TEST(Sqlite, PrepareRefusesAnythingButNumberedParameters) {
    Database db = memory_db();
    // "SELECT ?2" is refused for leaving out number 1, and "SELECT ?1, ?" for mixing in a bare
    // mark. Using a number twice, as below, is allowed.
    for (const char* sql : {"SELECT ?", "SELECT :name", "SELECT @name", "SELECT $name", "SELECT ?2", "SELECT ?1, ?"}) {
        auto statement = db.prepare(sql);
        EXPECT_FALSE(statement.ok()) << sql;
    }
    EXPECT_TRUE(db.prepare("SELECT ?1, ?2, ?1").ok());
}

TEST(Sqlite, PrepareRefusesASecondStatementAndReportsSyntaxErrors) {
    Database db = memory_db();
    // SQLite itself compiles only the first statement and hands back the rest, so without this
    // refusal the second would be skipped silently. Trailing blanks are not a statement.
    EXPECT_FALSE(db.prepare("SELECT 1; SELECT 2").ok());
    EXPECT_TRUE(db.prepare("SELECT 1;  ").ok());
    auto broken = db.prepare("SELEC 1");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().message.find("syntax error"), std::string::npos);
}

TEST(Sqlite, StepAndExecReportTheConstraintError) {
    Database db = memory_db();
    ASSERT_TRUE(db.exec("CREATE TABLE t (v TEXT NOT NULL UNIQUE); INSERT INTO t VALUES ('a');"));
    auto insert = db.prepare("INSERT INTO t VALUES (?1)");
    ASSERT_TRUE(insert.ok());
    ASSERT_TRUE(insert->bind(1, "a"));
    auto status = insert->run();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message, "UNIQUE constraint failed: t.v");
    // The extended code is kept, not the general SQLITE_CONSTRAINT, so callers can tell a
    // duplicate from a missing value.
    EXPECT_EQ(status.error().library_code, SQLITE_CONSTRAINT_UNIQUE);

    auto exec = db.exec("INSERT INTO t VALUES (NULL)");
    ASSERT_FALSE(exec.ok());
    EXPECT_EQ(exec.error().message, "NOT NULL constraint failed: t.v");
    EXPECT_EQ(exec.error().library_code, SQLITE_CONSTRAINT_NOTNULL);
    EXPECT_EQ(db.last_error(), "NOT NULL constraint failed: t.v");
    EXPECT_FALSE(is_busy(status.error()));
    EXPECT_FALSE(is_busy(exec.error()));
}

// A file held by another connection is told by the primary code, whichever extended one comes.
TEST(Sqlite, OnlyABusyOrLockedCodeIsAHeldFile) {
    // The primary code is the low byte of an extended one: SQLITE_BUSY_TIMEOUT is 773, or 5 + 3 *
    // 256, and 5 is SQLITE_BUSY. SQLITE_IOERR_LOCK mentions a lock but its primary code is an I/O
    // error.
    const std::pair<int, bool> codes[] = {
        {SQLITE_BUSY, true},          {SQLITE_BUSY_TIMEOUT, true},      {SQLITE_BUSY_SNAPSHOT, true},
        {SQLITE_LOCKED, true},        {SQLITE_LOCKED_SHAREDCACHE, true}, {SQLITE_CONSTRAINT_UNIQUE, false},
        {SQLITE_IOERR_LOCK, false},   {SQLITE_OK, false},
    };
    for (const auto& [code, busy] : codes) EXPECT_EQ(is_busy(Error{.message = "x", .library_code = code}), busy) << code;
}

TEST(Sqlite, TransactionRollsBackUnlessCommitted) {
    Database db = memory_db();
    ASSERT_TRUE(db.exec("CREATE TABLE t (v INTEGER)"));
    {
        // Leaves the block without a commit, so the destructor must undo the insert and end the
        // transaction; SQLite would refuse the next begin otherwise.
        auto tx = Transaction::begin(db);
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(db.exec("INSERT INTO t VALUES (1)"));
    }
    {
        auto tx = Transaction::begin(db);
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(db.exec("INSERT INTO t VALUES (2)"));
        ASSERT_TRUE(tx->commit());
        // The transaction ended with the first commit, so a second one reports an error.
        EXPECT_FALSE(tx->commit().ok());
    }
    auto select = db.prepare("SELECT group_concat(v) FROM t");
    ASSERT_TRUE(select.ok());
    ASSERT_TRUE(*select->step());
    EXPECT_EQ(select->text(0), "2");
    // Autocommit is on again only when no transaction is left open on the connection.
    EXPECT_TRUE(sqlite3_get_autocommit(db.handle()));
}

TEST(Sqlite, OpenCreatesTheFileAndFailsOnAMissingFolder) {
    test::TempDir dir;
    auto db = Database::open(dir / "new.db");
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db->exec("CREATE TABLE t (v)"));
    EXPECT_TRUE(std::filesystem::exists(dir / "new.db"));

    // SQLite creates a missing file but not the folders above it.
    auto missing = Database::open(dir / "no" / "such" / "x.db");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "unable to open database file");
}

}  // namespace
}  // namespace quorv::db
