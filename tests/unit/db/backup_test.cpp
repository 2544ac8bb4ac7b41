/*
 * Runs the full export, the anonymised export and the backup writer against a live database in a
 * temporary folder. The tests that write files first prepare the database and whatever stands at
 * the target, and open the log capture after that, so that setup lines are not counted. They then
 * call the function and compare the log, the rows or bytes of the target and the number of files
 * left in its folder. A refused or failed write must leave the earlier file as it was and be
 * logged.
 */
#include "db/anonymize.h"
#include "db/backup.h"
#include "live_database.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace quorv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

ProtectedFiles protect(test::LiveDatabase& live) { return protected_files(live.db, live.documents); }

// Counts direct entries only, so a subfolder is one whatever it holds. Throws when the folder does
// not exist.
std::size_t files_in(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

TEST(DatabaseExport, CopiesEveryRowAndReplacesAnExistingFile) {
    test::LiveDatabase live;
    live.add_sample_rows();
    const fs::path target = live.dir / "export.db";
    { std::ofstream(target) << "old contents of the chosen file"; }

    test::LogCapture log;
    // The umask belongs to the whole process, so it is put back right after the export. With 022
    // an ordinary new file gets 0666 less 022, that is 0644, which others can read; a private 0600
    // file would fail the last check.
    const mode_t old_umask = umask(022);
    export_database(live.db, target, protect(live));
    umask(old_umask);

    EXPECT_EQ(test::dump_rows(target), test::dump_rows(live.db));
    // The streamed front() is evaluated only when the check fails, so it never runs on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(files_in(live.dir.path()), 2u);  // Documents and the export: no temporary file left
    // Created like any other file under the umask, not private like a temporary file.
    EXPECT_NE(fs::status(target).permissions() & fs::perms::others_read, fs::perms::none);
}

TEST(DatabaseExport, NeverWritesOverTheLiveFileOrTheSafetyCopy) {
    test::LiveDatabase live;
    live.add_sample_rows();
    const std::string before = test::dump_rows(live.db);
    // The folder has to exist first, because an ofstream creates the file but not its parents.
    fs::create_directories(backups_folder(live.documents));
    const fs::path safety = import_safety_copy_path(live.documents);
    { std::ofstream(safety) << "safety"; }
    fs::create_symlink(live.file, live.dir / "link.db");

    test::LogCapture log;
    // The first three paths are spellings of one file: direct, through "..", and through a
    // symbolic link. Comparing path texts would catch only the first.
    for (const fs::path& target : {live.file, live.dir / "Documents" / "Brannomark" / ".." / "Brannomark" / "quorv.db",
                                   live.dir / "link.db", safety}) {
        export_database(live.db, target, protect(live));
        export_database_anonymous(live.db, target, protect(live));
    }
    // Four targets times two exports give eight refusals.
    EXPECT_EQ(log.count("[ERROR] Odrzucono eksport: plik docelowy to żywa baza danych"), 8u);
    EXPECT_EQ(test::dump_rows(live.db), before);
    EXPECT_EQ(test::file_bytes(safety), "safety");
    EXPECT_EQ(files_in(live.file.parent_path()), 2u);  // quorv.db and Backups
}

TEST(DatabaseExport, AFolderThatCannotBeWrittenIsLogged) {
    test::LiveDatabase live;
    const fs::path target = live.dir / "missing-folder" / "export.db";

    test::LogCapture log;
    export_database(live.db, target, protect(live));

    // The text stops at the colon, leaving the system's reason open.
    EXPECT_TRUE(log.contains("[ERROR] Błąd eksportu bazy danych do " + target.string() + ": "));
    EXPECT_FALSE(fs::exists(target.parent_path()));
}

// A file without write permission stands under the target's name: both exports refuse it, log
// why and leave it as it was.
TEST(DatabaseExport, AReadOnlyTargetIsRefusedAndLogged) {
    test::LiveDatabase live;
    live.add_sample_rows();
    const fs::path target = live.dir / "export.db";
    { std::ofstream(target) << "earlier export"; }
    // On POSIX, deleting or renaming over a file needs write permission on its folder, not on the
    // file, so the replacement alone would succeed here.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const struct {
        const char* what;
        ExportFailure (*run)(db::Database&, const fs::path&, const ProtectedFiles&);
    } exports[] = {{"export", export_database}, {"anonymous export", export_database_anonymous}};
    for (const auto& e : exports) {
        SCOPED_TRACE(e.what);
        // A new capture for each export, so the comparison with exactly one entry holds for the
        // second run too.
        test::LogCapture log;
        const ExportFailure failure = e.run(live.db, target, protect(live));
        // Has to stop the test, as the next line dereferences the failure.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, platform::FileFailureKind::CannotReplace);
        EXPECT_EQ(log.entries(), std::vector<std::string>{"[ERROR] Błąd usuwania istniejącego pliku przed eksportem " +
                                                          target.string() + ": Permission denied"});
        EXPECT_EQ(test::file_bytes(target), "earlier export");
        EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        EXPECT_EQ(files_in(live.dir.path()), 2u) << "no temporary file left";
    }
}

TEST(AnonymisedExport, LeavesNoNamesOrCredentialsInTheFile) {
    test::LiveDatabase live;
    live.add_sample_rows();
    const std::string before = test::dump_rows(live.db);
    const fs::path target = live.dir / "anonymous.db";

    test::LogCapture log;
    export_database_anonymous(live.db, target, protect(live));
    ASSERT_TRUE(fs::exists(target));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    const std::string bytes = test::file_bytes(target);
    // Searches the raw bytes because SQLite can leave overwritten text in free space of its pages,
    // where no query would show it.
    for (const char* secret :
         {"Grzegorz", "Brzęczyszczykiewicz", "Agnieszka", "Wróblewska", "sekret-hasla", "tajny-token-serwera"})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    // Also shows that text is stored readably in the file, so the searches above could have found
    // a name.
    EXPECT_NE(bytes.find("Magazynier"), std::string::npos);  // positions stay

    auto copy = db::Database::open(target);
    ASSERT_TRUE(copy.ok());
    auto names = copy->prepare("SELECT first_name, last_name, password FROM workers ORDER BY id");
    ASSERT_TRUE(names.ok());
    // Both names become the worker's own id as text: worker 1 is "1", "1".
    for (const char* id : {"1", "2"}) {
        ASSERT_TRUE(names->step().value());
        EXPECT_EQ(names->text(0), id);
        EXPECT_EQ(names->text(1), id);
        EXPECT_TRUE(names->is_null(2));
    }
    // The names are replaced in the copy; the live rows stay.
    EXPECT_EQ(test::dump_rows(live.db), before);
}

TEST(AnonymisedExport, AFailedStepLeavesNoFileBehind) {
    test::LiveDatabase live;
    live.add_sample_rows();
    // The copy carries this trigger, so its third step fails after the names were replaced.
    ASSERT_TRUE(live.db
                    .exec("CREATE TRIGGER keep_password BEFORE UPDATE OF password ON workers "
                          "BEGIN SELECT RAISE(ABORT, 'password is kept'); END")
                    .ok());
    const fs::path target = live.dir / "anonymous.db";
    { std::ofstream(target) << "earlier export"; }

    test::LogCapture log;
    export_database_anonymous(live.db, target, protect(live));

    EXPECT_TRUE(log.contains("[ERROR] Błąd anonimizacji haseł pracowników po eksporcie: password is kept"));
    EXPECT_TRUE(log.contains("[ERROR] Eksport anonimowy przerwany"));
    // Holds only if the target is replaced after the last anonymising step has succeeded.
    EXPECT_EQ(test::file_bytes(target), "earlier export");
    EXPECT_EQ(files_in(live.dir.path()), 2u);
}

TEST(Backup, NamedAfterTheLocalTime) {
    // TZ is Europe/Warsaw in the tests: 12:04:05 UTC in January is 13:04:05 there.
    const auto moment = sys_days{2026y / January / 15} + 12h + 4min + 5s;
    // January keeps the zone one hour ahead of UTC; the same time in July would give 14-04-05.
    EXPECT_EQ(backup_file_name(moment), "QUORV_2026-01-15-13-04-05.db");
}

TEST(Backup, WritesTheCopyAndASecondOneInTheSameSecondFails) {
    test::LiveDatabase live;
    live.add_sample_rows();
    // Read once and passed to each call, so both backups get the same name; a second reading could
    // fall in the next second.
    const auto now = system_clock::now();
    const fs::path expected = backups_folder(live.documents) / backup_file_name(now);

    test::LogCapture log;
    EXPECT_EQ(create_backup(live.db, live.documents, "automatyczna, przy uruchomieniu", now), std::nullopt);
    EXPECT_TRUE(
        log.contains("[INFO] Utworzono kopię zapasową (automatyczna, przy uruchomieniu): " + expected.string()));
    EXPECT_EQ(test::dump_rows(expected), test::dump_rows(live.db));
    const std::string first = test::file_bytes(expected);

    // Makes the live rows differ from the first copy, so overwriting it would show in its bytes.
    ASSERT_TRUE(live.db.exec("DELETE FROM events").ok());
    EXPECT_NE(create_backup(live.db, live.documents, "przed importem", now), std::nullopt) << "told to the import";
    EXPECT_TRUE(log.contains("[ERROR] Błąd tworzenia kopii zapasowej (przed importem) w " + expected.string() + ": "));
    EXPECT_EQ(test::file_bytes(expected), first);
    EXPECT_EQ(files_in(backups_folder(live.documents)), 1u);

    // Without a Documents folder there is no place for the copy: the caller gets a failure, not
    // just a log line.
    EXPECT_NE(create_backup(live.db, std::nullopt, "przed importem", now), std::nullopt);
    EXPECT_TRUE(log.contains("[ERROR] Błąd odczytu katalogu Dokumenty (kopia zapasowa: przed importem)"));
}

}  // namespace
}  // namespace quorv
