// The copies of the whole database the program makes for itself (the backup, the import's safety
// copy and the copy made before a repair) are open to no one the database is not: each has the
// database file's permission bits, group and ACL, whatever its folder gives a new file.
#include "db/backup_files.h"
#include "db/db_command.h"
#include "db/db_worker.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "recording_sink.h"
#include "support/file_acl.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/umask.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv {
namespace {

namespace fs = std::filesystem;

constexpr gid_t kOtherGroup = 4242;  // a group the database is given where the test may give it
// What the folders give a new file: more than either database below.
constexpr const char* kOpenFolder = "u::rwx,g::rwx,o::r--";

gid_t group_of(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_gid : 0;
}

// The copies of the database in its folder and in Backups.
std::vector<fs::path> copies_of(const fs::path& live) {
    std::vector<fs::path> copies;
    for (const fs::path& folder : {live.parent_path(), live.parent_path() / "Backups"})
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("quorv_pre_dedup_") || name.starts_with("QUORV_") || name == "temp_import.db")
                copies.push_back(entry.path());
        }
    return copies;
}

// Started on a database whose opening repairs it (a work-time event without a tag), the worker
// writes the copy made before the repair, then the start-up backup, then the safety copy of an
// import (over an older one open to all).
TEST(DatabaseCopies, EachCopyHasTheDatabaseFilesBitsGroupAndAcl) {
    test::TempDir dir;
    if (test::refuses_acls(dir.path())) GTEST_SKIP() << "the file system takes no ACL";
    const struct {
        const char* database;
        mode_t bits;
        const char* acl;  // nullptr: the bits alone
        bool other_group;
    } cases[] = {
        {"private to the user", 0600, nullptr, false},
        {"shared with a group and another user", 0640, "u::rw-,u:4242:r--,g::r--,m::r--,o::---", true},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        const fs::path documents = dir / std::to_string(number++) / "Documents";
        const fs::path live = db::database_path(documents);
        const fs::path backups = backups_folder(documents);
        fs::create_directories(backups);
        {
            auto made = db::open_database(live);
            ASSERT_TRUE(made.ok());
            ASSERT_TRUE(made->exec("INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) "
                                   "VALUES (NULL, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'USB')")
                            .ok());
        }
        ASSERT_EQ(::chmod(live.c_str(), c.bits), 0);
        if (c.acl) {
            ASSERT_EQ(test::set_access_acl(live, c.acl), 0);
        }
        if (c.other_group && ::chown(live.c_str(), static_cast<uid_t>(-1), kOtherGroup) != 0) {
            // Only root gives a file a group its owner is not in: the database keeps the folder's.
        }
        const test::FileRights expected = test::rights_of(live);
        const gid_t group = group_of(live);
        ASSERT_EQ(expected.bits, c.bits);
        for (const fs::path& folder : {live.parent_path(), backups})
            ASSERT_EQ(test::set_default_acl(folder, kOpenFolder), 0);
        std::ofstream(import_safety_copy_path(documents)) << "older safety copy";
        ASSERT_EQ(::chmod(import_safety_copy_path(documents).c_str(), 0644), 0);
        const fs::path other = documents.parent_path() / "other.db";
        ASSERT_TRUE(db::open_database(other).ok());

        const test::Umask umask(022);
        test::LogCapture log;
        auto sink = std::make_shared<test::RecordingSink>();
        auto [sender, receiver] = make_channel<db::DbCommand>();
        ASSERT_TRUE(sender.send(db::cmd::CreateBackup{"automatyczna, przy uruchomieniu"}).ok());
        ASSERT_TRUE(sender.send(db::cmd::ImportDb{other, false}).ok());
        sender = {};
        ASSERT_TRUE(db::db_worker_loop(std::move(receiver), sink, documents).ok());
        EXPECT_TRUE(log.contains("[INFO] Kopia zapasowa przed czyszczeniem: "));
        EXPECT_TRUE(log.contains("[INFO] Utworzono kopię zapasową (automatyczna, przy uruchomieniu): "));
        EXPECT_TRUE(log.contains("[INFO] Database import completed successfully from " + other.string()));

        const std::vector<fs::path> copies = copies_of(live);
        EXPECT_EQ(copies.size(), 3u);
        for (const fs::path& copy : copies) {
            SCOPED_TRACE(copy.filename().string());
            EXPECT_EQ(test::rights_of(copy), expected);
            EXPECT_EQ(group_of(copy), group);
        }
        EXPECT_EQ(test::rights_of(live), expected) << "the database itself as it was";
    }
}

}  // namespace
}  // namespace quorv
