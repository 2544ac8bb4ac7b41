// The child side runs as UnfinishedWriteChild.Run of this program, started with QUORV_UNFINISHED_WRITE.
#include "unfinished_write.h"

#include "db/sqlite.h"
#include "live_database.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <thread>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An unset variable reads as an empty string, since building a std::string from a null pointer is
// undefined. Run relies on this to tell an ordinary run of the test program from a run as the
// writer.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

TEST(UnfinishedWriteChild, Run) {
    const std::string file = env("QUORV_UNFINISHED_WRITE");
    if (file.empty()) GTEST_SKIP() << "only as the child of a test that needs a write cut off";
    auto db = db::Database::open(file);
    ASSERT_TRUE(db.ok()) << db.error().message;
    // The journal mode is set before BEGIN because SQLite cannot change it inside a transaction.
    // The SQL has to dirty more pages than the tiny cache holds, or nothing spills into the file
    // and the parent waits in vain.
    auto begun = db->exec("PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN; " +
                          env("QUORV_UNFINISHED_SQL"));
    ASSERT_TRUE(begun.ok()) << begun.error().message;
    for (;;) std::this_thread::sleep_for(1s);  // killed before it commits
}

}  // namespace

std::unique_ptr<ChildProcess> start_unfinished_write(const fs::path& file, const std::string& write_sql,
                                                     const fs::path& output_folder) {
    // Taken before the child starts, so that any later difference is the child's doing.
    const std::string before = file_bytes(file);
    fs::create_directories(output_folder);
    // The filter limits the child to the one test that writes. The sharding variables are
    // overridden because inherited ones could give that test to another shard, and the child would
    // then write nothing.
    auto writer = std::make_unique<ChildProcess>(fs::read_symlink("/proc/self/exe"),
                                                 std::map<std::string, std::string>{
                                                     {"QUORV_UNFINISHED_WRITE", file.string()},
                                                     {"QUORV_UNFINISHED_SQL", write_sql},
                                                     {"GTEST_FILTER", "UnfinishedWriteChild.Run"},
                                                     {"GTEST_TOTAL_SHARDS", ""},
                                                     {"GTEST_SHARD_INDEX", ""},
                                                 },
                                                 output_folder);
    const fs::path journal = file.string() + "-journal";
    // The journal alone is not enough: SQLite creates it before it changes any page of the
    // database file, so changed bytes are what show that the write got there.
    EXPECT_TRUE(wait_until([&] { return fs::exists(journal) && file_bytes(file) != before; }, 120s))
        << writer->standard_error();
    return writer;
}

void cut_off_write(const fs::path& file, const std::string& write_sql, const fs::path& output_folder) {
    auto writer = start_unfinished_write(file, write_sql, output_folder);
    ::kill(writer->pid(), SIGKILL);
    // Waiting for the exit matters as much as its result: the system drops the writer's file locks
    // when the process ends, so the caller can open the file straight away.
    EXPECT_EQ(writer->wait_for_exit(30s), std::nullopt) << "ended by the signal";
}

}  // namespace quorv::test
