// The import of a file whose write another program never finished: read from a private copy in
// Backups with that write rolled back, the copy gone afterwards whatever the end.
#include "contract/shared_globals.h"
#include "db/backup_files.h"
#include "fixture.h"
#include "live_database.h"
#include "platform/temporary_files.h"
#include "support/full_disk.h"
#include "support/unwritable.h"
#include "ui_update/not_stored_text.h"
#include "unfinished_write.h"
#include "worker_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv {
namespace {

namespace fs = std::filesystem;

// Keeps the import's failures as they were posted, to read them in the user's words.
class FailureSink : public test::RecordingSink {
public:
    bool import_db_failed(db::ImportFailure failure) override {
        failures.push_back(failure);
        return RecordingSink::import_db_failed(std::move(failure));
    }
    std::vector<db::ImportFailure> failures;
};

mode_t mode_of(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.insert(entry.path().filename().string());
    return names;
}

// Another program's write of many pages into the workers of one of the program's files.
constexpr const char* kWriteOfWorkers =
    "UPDATE workers SET last_name = 'Zmieniony';"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
    " INSERT INTO workers (first_name, last_name, position) SELECT 'Jan', 'Nowak ' || i, hex(randomblob(100)) FROM n";

class HalfWrittenImport : public test::WorkerFixture {
protected:
    HalfWrittenImport() {
        sink = failures;
        seed("INSERT INTO workers (first_name, last_name) VALUES ('Ewa', 'Żywa')");
        fs::create_directories(backups());
    }

    fs::path backups() const { return backups_folder(documents()); }
    fs::path file(const std::string& name) const { return temp_ / name; }

    // One of the program's files holding the worker Z Kopii, whose write of many pages another
    // program never finished.
    fs::path left_mid_write(const fs::path& file) {
        {
            auto conn = test::LiveDatabase::open_with_schema(file);
            EXPECT_TRUE(conn.exec("INSERT INTO workers (first_name, last_name) VALUES ('Z', 'Kopii')").ok());
        }
        test::cut_off_write(file, kWriteOfWorkers, temp_ / ("writer-" + file.filename().string()));
        return file;
    }

    std::string told() const {
        return failures->failures.empty() ? "" : import_failure_text(globals.get<UiTexts>(), failures->failures.back()).toStdString();
    }

    static std::string announced(const fs::path& chosen) {
        return "[INFO] Obok wybranego pliku " + chosen.string() +
               " jest dziennik niedokończonego zapisu: wycofuję ten zapis na prywatnej kopii pliku";
    }
    static std::string rolled_back(const fs::path& chosen) {
        return "[INFO] Wycofano niedokończony zapis na kopii wybranego pliku " + chosen.string();
    }

    void expect_logged(const std::vector<std::string>& lines) const {
        const auto entries = log_.entries();
        for (const auto& line : lines) EXPECT_EQ(std::ranges::count(entries, line), 1) << line;
    }

    SharedGlobals globals;
    std::shared_ptr<FailureSink> failures = std::make_shared<FailureSink>();
};

// A restore of such a backup brings its rows from before the write, read from a copy in a folder
// only the user may open. The copy goes after the import whatever its end: once imported, once
// the copy is refused as another program's database, once the file or its journal changed while
// they were copied (another program rolled the write back, or wrote on), which is told as the file
// held by another program. Nothing of the live database changes on a refusal.
TEST_F(HalfWrittenImport, AHalfWrittenFileIsReadFromAPrivateCopyThatGoesAway) {
    const struct {
        const char* what;
        fs::path chosen;
        std::function<void(const fs::path& chosen)> meanwhile;  // while the pair is copied
        std::string answer;
        std::string told;  // empty: imported
        std::vector<std::string> logged;
    } cases[] = {
        {"a restore of a backup", left_mid_write(backups() / "QUORV_2026-01-05-08-00-00.db"), {}, "import_db_done:1,0,0",
         "", {}},
        {"another program's database",
         [&] {
             const fs::path notes = file("notes.db");
             db::test::write_fixture(notes, "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);"
                                            "INSERT INTO notes (text) VALUES ('zakupy')");
             test::cut_off_write(notes,
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                                 " INSERT INTO notes (text) SELECT hex(randomblob(200)) FROM n",
                                 temp_ / "writer-notes");
             return notes;
         }(),
         {}, "import_db_failed:chosen file not ours|notes.db",
         "Wybrany plik notes.db nie jest bazą danych tego programu. Baza danych nie została zmieniona.",
         {"[ERROR] Odrzucono import: wybrany plik nie jest bazą danych tego programu (" + file("notes.db").string() +
          ")"}},
        {"its write rolled back by another program meanwhile", left_mid_write(file("rolled.db")),
         [](const fs::path& chosen) {
             auto other = db::Database::open(chosen);
             ASSERT_TRUE(other.ok());
             ASSERT_TRUE(other->exec("SELECT COUNT(*) FROM workers").ok());
         },
         "import_db_failed:chosen file held|plik lub jego dziennik zmienił się podczas kopiowania",
         "Wybrany plik jest używany przez inny program. Zamknij program, który korzysta z tego pliku, i spróbuj "
         "ponownie. Baza danych nie została zmieniona.",
         {"[ERROR] Odrzucono import: wybrany plik jest używany przez inny program (" + file("rolled.db").string() +
          "): plik lub jego dziennik zmienił się podczas kopiowania"}},
        {"its journal written on meanwhile", left_mid_write(file("grown.db")),
         [](const fs::path& chosen) { std::ofstream(chosen.string() + "-journal", std::ios::app) << "dalszy zapis"; },
         "import_db_failed:chosen file held|plik lub jego dziennik zmienił się podczas kopiowania",
         "Wybrany plik jest używany przez inny program. Zamknij program, który korzysta z tego pliku, i spróbuj "
         "ponownie. Baza danych nie została zmieniona.",
         {"[ERROR] Odrzucono import: wybrany plik jest używany przez inny program (" + file("grown.db").string() +
          "): plik lub jego dziennik zmienił się podczas kopiowania"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(import_safety_copy_path(documents()));
        const std::string live_before = test::dump_rows(db::database_path(documents()));
        const std::set<std::string> in_backups = names_in(backups());
        const std::string chosen_bytes = test::file_bytes(c.chosen);
        const std::string journal_bytes = test::file_bytes(c.chosen.string() + "-journal");
        failures = std::make_shared<FailureSink>();
        sink = failures;
        log_.clear();
        std::vector<std::string> copy_rights;  // of the copy's folder and files, once rolled back
        log_.on_line = [&](const std::string& line) {
            if (line.ends_with(announced(c.chosen).substr(7)) && c.meanwhile) c.meanwhile(c.chosen);
            if (!line.ends_with(rolled_back(c.chosen).substr(7))) return;
            for (const auto& name : names_in(backups())) {
                if (!platform::is_temporary_name(name)) continue;
                copy_rights.push_back(name + " " + std::to_string(mode_of(backups() / name)));
                for (const auto& inside : names_in(backups() / name))
                    copy_rights.push_back(inside + " " + std::to_string(mode_of(backups() / name / inside)));
            }
        };

        ASSERT_TRUE(run({db::cmd::ImportDb{c.chosen, false, !c.told.empty()}}).ok());
        log_.on_line = {};

        EXPECT_EQ(sink->answers(), std::vector<std::string>{c.answer});
        EXPECT_EQ(told(), c.told);
        std::vector<std::string> logged{announced(c.chosen)};
        if (!c.meanwhile) logged.push_back(rolled_back(c.chosen));
        logged.insert(logged.end(), c.logged.begin(), c.logged.end());
        expect_logged(logged);
        if (!c.meanwhile) {
            EXPECT_TRUE(test::file_bytes(c.chosen) == chosen_bytes) << "the chosen file is only read";
            EXPECT_TRUE(test::file_bytes(c.chosen.string() + "-journal") == journal_bytes) << "its journal too";
        }
        if (c.told.empty()) {
            EXPECT_EQ(column("SELECT first_name || ' ' || last_name FROM workers"), std::vector<std::string>{"Z Kopii"});
            // The folder is the owner's alone (0700 = 448), its files too (0600 = 384).
            const std::string folder = copy_rights.empty() ? "" : copy_rights.front().substr(0, copy_rights.front().find(' '));
            EXPECT_EQ(copy_rights, (std::vector<std::string>{folder + " 448", c.chosen.filename().string() + " 384"}));
            std::set<std::string> expected = in_backups;
            expected.insert("temp_import.db");
            EXPECT_EQ(names_in(backups()), expected) << "the safety copy added, the private copy gone";
            continue;
        }
        EXPECT_EQ(names_in(backups()), in_backups) << "no backup, no safety copy, the private copy gone";
        EXPECT_EQ(test::dump_rows(db::database_path(documents())), live_before);
    }
}

// A file in WAL mode with its -wal, and beside them the journal another program's crash left: read
// as SQLite reads it, the journal rolled back and then the -wal's rows, from the private copy; the
// three chosen files stay as they were.
TEST_F(HalfWrittenImport, AWalPairWithAHotJournalIsReadWithTheRowsOfItsWal) {
    const fs::path crashed = file("crashed.db");
    {
        auto conn = test::LiveDatabase::open_with_schema(crashed);
        ASSERT_TRUE(conn.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5)"
                              " INSERT INTO workers (first_name, last_name) SELECT 'Jan', 'Plik ' || i FROM n")
                        .ok());
    }
    const fs::path chosen = file("pair.db");
    const fs::path written = file("written.db");
    fs::copy_file(crashed, written);
    {
        auto other = db::Database::open(written);
        ASSERT_TRUE(other.ok());
        ASSERT_TRUE(other->exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                                "INSERT INTO workers (first_name, last_name) VALUES ('Ewa', 'Zwalu')")
                        .ok());
        fs::copy_file(written, chosen);
        fs::copy_file(written.string() + "-wal", chosen.string() + "-wal");
    }
    test::cut_off_write(crashed, kWriteOfWorkers, temp_ / "writer-crashed");
    fs::copy_file(crashed.string() + "-journal", chosen.string() + "-journal");
    std::vector<std::string> bytes;
    for (const char* suffix : {"", "-journal", "-wal"}) bytes.push_back(test::file_bytes(chosen.string() + suffix));
    // What SQLite itself reads of the three, once it may write their copies.
    const fs::path scratch = temp_ / "scratch";
    fs::create_directories(scratch);
    for (const char* suffix : {"", "-journal", "-wal"})
        fs::copy_file(chosen.string() + suffix, scratch.string() + "/pair.db" + suffix);
    std::vector<std::string> sqlite_reads;
    {
        auto read = db::Database::open(scratch / "pair.db");
        ASSERT_TRUE(read.ok());
        sqlite_reads = db::test::column(*read, "SELECT first_name || ' ' || last_name FROM workers ORDER BY id");
    }
    ASSERT_EQ(sqlite_reads.size(), 6u);
    ASSERT_EQ(sqlite_reads.back(), "Ewa Zwalu");

    // Once as the files were left, once with the -wal written on while they are copied.
    for (const bool written_on : {false, true}) {
        SCOPED_TRACE(written_on ? "the -wal written on meanwhile" : "as left");
        failures = std::make_shared<FailureSink>();
        sink = failures;
        log_.clear();
        log_.on_line = [&](const std::string& line) {
            if (written_on && line.ends_with(announced(chosen).substr(7)))
                std::ofstream(chosen.string() + "-wal", std::ios::app) << "dalszy zapis";
        };

        ASSERT_TRUE(run({db::cmd::ImportDb{chosen, false}}).ok());
        log_.on_line = {};

        EXPECT_EQ(names_in(backups()), std::set<std::string>{"temp_import.db"}) << "the private copy gone";
        if (written_on) {
            EXPECT_EQ(sink->answers(), std::vector<std::string>{"import_db_failed:chosen file held|plik lub jego "
                                                                "dziennik zmienił się podczas kopiowania"});
            continue;
        }
        EXPECT_EQ(sink->answers(), std::vector<std::string>{"import_db_done:6,0,0"});
        expect_logged({announced(chosen), rolled_back(chosen)});
        EXPECT_EQ(column("SELECT first_name || ' ' || last_name FROM workers ORDER BY id"), sqlite_reads);
        EXPECT_EQ(single("PRAGMA integrity_check"), "ok");
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const std::string name = chosen.string() + std::vector<std::string>{"", "-journal", "-wal"}[i];
            EXPECT_TRUE(test::file_bytes(name) == bytes[i]) << name << " is only read";
        }
    }
}

// The safety copy, its write never finished in another program, chosen to undo the last import: the
// import reads it rolled back, and the new safety copy comes without the old one's journal, which
// would otherwise be rolled back into it when it is opened.
TEST_F(HalfWrittenImport, AHalfWrittenSafetyCopyUndoesTheLastImportAndItsJournalGoesWithIt) {
    const fs::path safety = left_mid_write(import_safety_copy_path(documents()));
    const std::string live_before = test::dump_rows(db::database_path(documents()));

    ASSERT_TRUE(run({db::cmd::ImportDb{safety, false}}).ok());

    EXPECT_EQ(sink->answers(), std::vector<std::string>{"import_db_done:1,0,0"});
    EXPECT_EQ(column("SELECT first_name || ' ' || last_name FROM workers"), std::vector<std::string>{"Z Kopii"});
    EXPECT_EQ(names_in(backups()), std::set<std::string>{"temp_import.db"});
    auto opened = db::Database::open(safety);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(test::dump_rows(*opened), live_before) << "the database as it was before the import";
    EXPECT_EQ(db::test::column(*opened, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

// A copy that cannot be written, for want of room or of the right to write in Backups, is told with
// that folder and the fault, and that the database was not changed: nothing is written to the live
// database and the copy is gone.
TEST_F(HalfWrittenImport, ACopyThatCannotBeWrittenIsToldWithItsFolderAndTheDatabaseUnchanged) {
    const fs::path chosen = left_mid_write(file("left.db"));
    const std::string chosen_bytes = test::file_bytes(chosen);
    const std::string live_before = test::dump_rows(db::database_path(documents()));
    const auto told_for = [&](const std::string& fault) {
        return "Nie udało się zapisać w folderze " + backups().string() +
               " kopii wybranego pliku, potrzebnej do wycofania jego niedokończonego zapisu (" + fault +
               "). Baza danych nie została zmieniona.";
    };
    // Each case makes its fault for as long as what it returns lives; nothing when it cannot.
    const struct {
        const char* what;
        std::function<std::shared_ptr<void>()> make;
        std::string error;
        std::string fault;
    } cases[] = {
        {"no right to write in Backups",
         [&]() -> std::shared_ptr<void> {
             auto unwritable = std::make_shared<test::Unwritable>(backups());
             return unwritable->refused() ? unwritable : nullptr;
         },
         std::strerror(::geteuid() == 0 ? EPERM : EACCES), "Nie można utworzyć pliku w tym folderze"},
        {"no room",
         [&]() -> std::shared_ptr<void> {
             auto disk = std::make_shared<test::FullDisk>(backups());
             return disk->mounted() && disk->fill() ? disk : nullptr;
         },
         "No space left on device", "Brak miejsca na dysku"},
        {"a read-only file system",
         [&]() -> std::shared_ptr<void> {
             auto disk = std::make_shared<test::FullDisk>(backups());
             return disk->mounted() && disk->make_read_only() ? disk : nullptr;
         },
         "Read-only file system", "Nie można utworzyć pliku w tym folderze"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fault = c.make();
        if (!fault) GTEST_SKIP() << c.what << ": a file system can be mounted, or a folder made immutable, only with the right to";
        const std::set<std::string> in_backups = names_in(backups());
        failures = std::make_shared<FailureSink>();
        sink = failures;
        log_.clear();

        ASSERT_TRUE(run({db::cmd::ImportDb{chosen, false, true}}).ok());

        EXPECT_EQ(sink->answers(), std::vector<std::string>{"import_db_failed:private copy not written|" + c.error});
        EXPECT_EQ(told(), told_for(c.fault + ": " + c.error));
        expect_logged({announced(chosen), "[ERROR] Błąd kopiowania wybranego pliku " + chosen.string() +
                                              " do katalogu " + backups().string() + ": " + c.error});
        EXPECT_EQ(names_in(backups()), in_backups) << "the copy gone";
        EXPECT_EQ(test::dump_rows(db::database_path(documents())), live_before);
        EXPECT_TRUE(test::file_bytes(chosen) == chosen_bytes);
    }
}

}  // namespace
}  // namespace quorv
