// A database import on disks short of room, or whose folders refuse its copies. Short of room, it
// is refused at once, before it writes anything, in words: the folder, the room it needs and the
// room there, and for an import that keeps the recorders the room it would need without them. One
// that runs short all the same during its copy says the database was not changed. With only Backups
// short of room, on a disk of its own, the import that keeps the recorders goes as before: its
// private copy lies beside the live database. A copy that a folder refuses is told with its folder.
#include "contract/shared_globals.h"
#include "db/backup_files.h"
#include "db/schema.h"
#include "fixture.h"
#include "live_database.h"
#include "platform/temporary_files.h"
#include "support/full_disk.h"
#include "support/held_database.h"
#include "support/older_cards_files.h"
#include "support/unwritable.h"
#include "ui_update/not_stored_text.h"
#include "worker_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;
using db::cmd::ImportDb;
using Lines = std::vector<std::string>;

// Every file and folder below `folder`, by path, with its size for a file.
std::set<std::string> listing(const fs::path& folder) {
    std::set<std::string> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it); it.increment(error)) {
        std::error_code no_size;
        const auto size = it->is_regular_file(no_size) ? it->file_size(no_size) : 0;
        found.insert(it->path().string() + (size ? "|" + std::to_string(size) : ""));
    }
    return found;
}

class ImportRoom : public WorkerFixture {
protected:
    fs::path live() const { return db::database_path(documents()); }
    fs::path folder() const { return live().parent_path(); }
    fs::path backups() const { return backups_folder(documents()); }
    fs::path chosen() const { return temp_ / "in" / "inna-firma.db"; }

    // The live database, made anew in its folder (on whatever disk is mounted there now): a worker
    // and a recorder.
    void make_live() {
        ASSERT_TRUE(db::open_database(live()).ok());
        seed("INSERT INTO workers (first_name, last_name) VALUES ('Anna', 'Żywa');"
             "INSERT INTO devices (mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:01', 'Hala', 513, 2)");
    }
    // A file the program wrote, of a worker, a tag, a recorder of its own and `events` events of them.
    void make_chosen(int events) {
        fs::create_directories(chosen().parent_path());
        auto conn = db::open_database(chosen());
        ASSERT_TRUE(conn.ok());
        auto seeded = conn->exec(
            "INSERT INTO workers (first_name, last_name) VALUES ('Jan', 'Importowany');"
            "INSERT INTO cards (token, worker_id) VALUES ('0012345678', 1);"
            "INSERT INTO devices (mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:03', 'Magazyn', 513, 3);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(events) +
            ") INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source) "
            "SELECT 1, 1, strftime('%Y-%m-%dT%H:%M:%SZ', '2020-01-01', '+' || (i * 300) || ' seconds'), 'RFID', "
            "CASE i % 2 WHEN 0 THEN 'Start' ELSE 'Stop' END, 'USB' FROM n");
        ASSERT_TRUE(seeded.ok()) << seeded.error().message;
    }
    // The same as an older version left it, without the event indexes.
    void make_older_chosen(int events) {
        ASSERT_NO_FATAL_FAILURE(make_chosen(events));
        auto older = db::Database::open(chosen());
        ASSERT_TRUE(older.ok());
        for (const auto& index : db::event_indexes())
            ASSERT_TRUE(older->exec("DROP INDEX " + std::string(index.name)).ok());
        ASSERT_TRUE(older->exec("VACUUM").ok());
    }
    std::uint64_t chosen_size() const { return fs::file_size(chosen()); }

    // The last failure in the user's words.
    std::string told() const {
        const auto failures = sink->import_failures();
        return failures.empty() ? "" : import_failure_text(globals.get<UiTexts>(), failures.back()).toStdString();
    }

    SharedGlobals globals;
};

// The whole import (with a backup first where it keeps the recorders, as by default) on a disk of
// the live database's folder, Backups in it, with half and one and a half times the chosen file's
// size free. Refused, it names that folder with more room needed than is there, and for the import
// with the recorders what it needs without them where that fits; nothing is written, the database
// is as it was. The import as it is goes where there is room for it, the one that keeps the recorders
// needs the room of its private copy more.
TEST_F(ImportRoom, ADiskShortOfRoomRefusesTheImportBeforeItWritesAnything) {
    ASSERT_NO_FATAL_FAILURE(make_chosen(12000));
    const std::uint64_t size = chosen_size();
    ASSERT_GT(size, 1024u * 1024u) << "a file of more than one MB";
    const struct {
        const char* what;
        double free_times_file;
        bool keep;
        bool refused;
        bool tells_without;  // that the import without the recorders kept needs less, and fits
    } cases[] = {
        {"half the file's size free, as it is", 0.5, false, true, false},
        {"half the file's size free, the recorders kept: without them it does not fit either", 0.5, true, true, false},
        {"one and a half times, the recorders kept", 1.5, true, true, true},
        {"one and a half times, as it is", 1.5, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder());
        FullDisk disk(folder(), "16m");
        if (!disk.mounted()) GTEST_SKIP() << "a file system can be mounted only with the right to";
        ASSERT_NO_FATAL_FAILURE(make_live());
        const auto free_room = static_cast<std::uint64_t>(c.free_times_file * static_cast<double>(size));
        ASSERT_TRUE(disk.fill_leaving(free_room));
        const std::set<std::string> before = listing(folder());
        const std::string rows = dump_rows(live());
        const std::string chosen_bytes = file_bytes(chosen());
        sink = std::make_shared<RecordingSink>();
        log_.clear();

        ASSERT_TRUE(run({ImportDb{chosen(), c.keep, c.keep}}).ok());

        if (!c.refused) {
            EXPECT_EQ(sink->answers(), Lines{"import_db_done:1,1,12000"});
            continue;
        }
        const Lines answers = sink->answers();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], "import_db_failed:no room|brak miejsca na dysku");
        const db::ImportFailure failure = sink->import_failures().at(0);
        EXPECT_EQ(failure.folder, folder().string());
        EXPECT_GT(failure.room.needed, failure.room.available);
        EXPECT_LE(failure.room.available, free_room + 4096) << "the room left, to a block";
        const std::string prefix = "Za mało miejsca na dysku: import potrzebuje około ";
        EXPECT_EQ(told().rfind(prefix, 0), 0u) << told();
        EXPECT_NE(told().find(" MB wolnego miejsca w folderze " + folder().string() + ", a jest tam "), std::string::npos)
            << told();
        EXPECT_TRUE(told().ends_with("Baza danych nie została zmieniona.")) << told();
        const std::string without = "Import bez opcji „Zachowaj aktualne dane urządzeń” potrzebuje mniej: około ";
        EXPECT_EQ(told().find(without) != std::string::npos, c.tells_without) << told();
        if (c.tells_without) {
            EXPECT_LT(failure.room.without_kept_devices, failure.room.needed);
            EXPECT_GE(failure.room.needed - failure.room.without_kept_devices, size) << "the private copy's room";
        }
        EXPECT_TRUE(log_.contains("[ERROR] Odrzucono import: za mało miejsca na dysku w folderze " + folder().string()));
        EXPECT_FALSE(log_.contains("Starting database import"));
        EXPECT_EQ(listing(folder()), before) << "nothing written, not even Backups";
        EXPECT_EQ(dump_rows(live()), rows);
        EXPECT_TRUE(file_bytes(chosen()) == chosen_bytes);
    }
}

// Backups on a disk of its own with no room for the file to import: the import that keeps the
// recorders, with its backup first, writes there only the backup and the safety copy of the live
// database, and goes. Its private copy, beside the live database, is gone afterwards.
TEST_F(ImportRoom, OnlyBackupsShortOfRoomKeepsTheRecordersAsBefore) {
    ASSERT_NO_FATAL_FAILURE(make_chosen(12000));
    fs::create_directories(backups());
    FullDisk disk(backups(), "256k");
    if (!disk.mounted()) GTEST_SKIP() << "a file system can be mounted only with the right to";
    ASSERT_NO_FATAL_FAILURE(make_live());
    ASSERT_GT(chosen_size(), 1024u * 1024u);

    ASSERT_TRUE(run({ImportDb{chosen(), true, true}}).ok());

    EXPECT_EQ(sink->answers(), Lines{"import_db_done:1,1,12000"});
    EXPECT_EQ(column("SELECT mac, alias FROM devices ORDER BY mac"),
              (Lines{"AA:00:00:00:00:01|Hala", "AA:00:00:00:00:03|Magazyn"}));
    for (const auto& entry : fs::directory_iterator(folder()))
        EXPECT_FALSE(platform::is_temporary_name(entry.path().filename().string())) << entry.path();
}

// Room that runs out during the copy into the live database (another program takes it): the copy
// fails for want of room, the live database is put back, and the user is told so.
TEST_F(ImportRoom, RoomThatRunsOutDuringTheCopySaysTheDatabaseWasNotChanged) {
    ASSERT_NO_FATAL_FAILURE(make_chosen(12000));
    fs::remove_all(folder());
    FullDisk disk(folder(), "16m");
    if (!disk.mounted()) GTEST_SKIP() << "a file system can be mounted only with the right to";
    ASSERT_NO_FATAL_FAILURE(make_live());
    const std::string rows = dump_rows(live());
    bool taken = false;
    sink->on_post = [&](const std::string& kind) {
        if (kind != "import_db_progress" || taken) return;
        taken = true;
        EXPECT_TRUE(disk.fill_leaving(fs::file_size(live()) + 256 * 1024)) << "room left to put the database back";
    };

    ASSERT_TRUE(run({ImportDb{chosen(), false, false}}).ok());

    EXPECT_TRUE(taken);
    EXPECT_EQ(sink->answers(), Lines{"import_db_failed:database or disk is full"});
    EXPECT_TRUE(log_.contains("[INFO] Przywrócono starą bazę danych po nieudanym imporcie"));
    EXPECT_TRUE(told().ends_with("database or disk is full. Baza danych nie została zmieniona.")) << told();
    EXPECT_EQ(dump_rows(live()), rows);
}

// The event indexes that cannot be built after the copy, another program having taken the room in
// the seconds after it: the import says what it could not finish in the file and what to do, and no
// download stores an event twice meanwhile. Refused in words while the room lacks, the next download
// with room builds the indexes first; the same download again stores nothing twice.
TEST_F(ImportRoom, IndexesNotBuiltAfterTheCopyAreToldAndNoDownloadStoresAnEventTwice) {
    ASSERT_NO_FATAL_FAILURE(make_older_chosen(12000));
    fs::remove_all(folder());
    FullDisk disk(folder(), "16m");
    if (!disk.mounted()) GTEST_SKIP() << "a file system can be mounted only with the right to";
    ASSERT_NO_FATAL_FAILURE(make_live());
    log_.on_line = [&](const std::string& line) {
        if (line.find("Database import completed successfully") != std::string::npos) {
            EXPECT_TRUE(disk.fill());
        }
    };
    sink->on_post = [&](const std::string& kind) {
        if (kind == "events_not_stored") disk.empty();
    };
    db::cmd::RegisterEvents fetch{513, {}, "AA:00:00:00:00:03", {513, 3, "Magazyn"}};
    for (int hour = 10; hour < 18; ++hour)
        fetch.events.push_back({"2026-12-30T" + std::to_string(hour) + ":00:00Z", hour % 2 ? "Stop" : "Start", "RFID",
                                "0012345678"});

    ASSERT_TRUE(run({ImportDb{chosen(), false, false}, fetch, fetch, fetch}).ok());
    log_.on_line = {};

    EXPECT_EQ(sink->answers(), (Lines{"import_db_done:1,1,12000|unfinished:database or disk is full",
                                      "events_not_stored:AA:00:00:00:00:03|0/8|refusal:EventIndexesMissing",
                                      "events_registered:8", "events_registered:8"}));
    EXPECT_TRUE(log_.contains("[ERROR] Błąd tworzenia unikalnych indeksów events: database or disk is full"));
    const std::string words =
        import_unfinished_text(globals.get<UiTexts>(),
                               db::ImportUnfinished{db::store_failure(Error{"database or disk is full", 0, SQLITE_FULL}),
                                                    folder().string()})
            .toStdString();
    EXPECT_EQ(words, "Nie udało się założyć indeksów zdarzeń, które chronią przed zapisaniem tego samego zdarzenia "
                     "dwa razy (database or disk is full). Zwolnij miejsce na dysku w folderze " +
                         folder().string() +
                         " i uruchom aplikację ponownie: program założy je przy starcie. Do tego czasu zdarzenia "
                         "pobrane z rejestratorów nie są zapisywane i pozostają w ich pamięci.");
    EXPECT_EQ(single("SELECT COUNT(*) FROM events"), "12008");
    EXPECT_EQ(single("SELECT COUNT(*) FROM (SELECT 1 FROM events GROUP BY card_id, occurred_at, event_type, "
                     "event_marker HAVING COUNT(*) > 1)"),
              "0");
    EXPECT_EQ(column("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'events' ORDER BY name"),
              (Lines{"idx_events_natural", "idx_events_uniq_no_card", "idx_events_uniq_with_card"}));

    log_.clear();
    ASSERT_TRUE(run({}).ok());
    EXPECT_EQ(log_.count("[ERROR]"), log_.count("[ERROR] DB worker error: receiving on a closed channel"));
}

// An older file without the event indexes, imported keeping the recorders: its private copy holds
// the chosen file's pages and the recorders, no more; the indexes are built after the copy, in the
// live database alone.
TEST_F(ImportRoom, TheCopyOfAnOlderFileForTheKeptRecordersHoldsOnlyItsPages) {
    ASSERT_NO_FATAL_FAILURE(make_older_chosen(12000));
    const std::uint64_t size = chosen_size();
    const std::string preparing = "Przygotowuję kopię pliku importu z zachowanymi urządzeniami: ";
    fs::path copy;
    std::uint64_t copy_size = 0;
    log_.on_line = [&](const std::string& line) {
        if (const auto at = line.find(preparing); at != std::string::npos) copy = line.substr(at + preparing.size());
        if (line.find("Starting database import") != std::string::npos) copy_size = fs::file_size(copy);
    };

    ASSERT_TRUE(run({ImportDb{chosen(), true, false}}).ok());
    log_.on_line = {};

    EXPECT_EQ(sink->answers(), Lines{"import_db_done:1,1,12000"});
    ASSERT_FALSE(copy.empty());
    EXPECT_GE(copy_size, size);
    EXPECT_LE(copy_size, size + 16 * 1024) << "a page or so for the recorders, not the indexes";
    EXPECT_FALSE(fs::exists(copy.parent_path())) << "the private folder gone";
    EXPECT_EQ(column("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'events' ORDER BY name"),
              (Lines{"idx_events_natural", "idx_events_uniq_no_card", "idx_events_uniq_with_card"}));
}

// A chosen file another program takes after its check, before the import has read what it needs of
// it: the import is refused as held, once the wait is over, before it writes anything (not even
// Backups); it is not read as a file that needs no room and no repair.
TEST_F(ImportRoom, AChosenFileTakenAfterItsCheckIsRefusedAsHeldBeforeAnythingIsWritten) {
    ASSERT_NO_FATAL_FAILURE(make_chosen(10));
    const std::set<std::string> before = listing(folder());
    const std::string rows = dump_rows(live());
    HeldDatabase holder(chosen());
    log_.on_line = [&](const std::string& line) {
        if (line.find("urządzeń przed importem") != std::string::npos) holder.hold();
    };

    ASSERT_TRUE(run({ImportDb{chosen(), true, false}}).ok());
    log_.on_line = {};
    holder.release();

    EXPECT_EQ(sink->answers(), Lines{"import_db_failed:chosen file held|busy"});
    EXPECT_EQ(listing(folder()), before) << "nothing written, not even Backups";
    EXPECT_EQ(dump_rows(live()), rows);
}

// A folder that refuses a copy the import writes before it touches the live database: the user is
// told the folder, what the copy is for and the fault, and that the database was not changed. The
// backup asked for first is told in its own words.
TEST_F(ImportRoom, ACopyThatItsFolderRefusesIsToldWithTheFolderAndWhatItIsFor) {
    ASSERT_NO_FATAL_FAILURE(make_chosen(10));
    const fs::path older = temp_ / "in" / "starsza-wersja.db";
    ASSERT_NO_FATAL_FAILURE(db::test::write_fixture(older, older_cards_files().front().sql));
    const std::string refused = std::strerror(::geteuid() == 0 ? EPERM : EACCES);
    const struct {
        const char* what;
        fs::path folder;  // the one that refuses
        bool keep;
        bool backup_first;
        fs::path file;
        std::string error;
        std::string words;
    } cases[] = {
        {"the backup asked for first", backups(), true, true, chosen(),
         "no backup|" + refused,
         "Nie udało się wykonać kopii zapasowej przed importem (" + refused + "). Baza danych nie została zmieniona."},
        {"the safety copy, with the backup turned off", backups(), false, false, chosen(),
         "no safety copy|" + refused,
         "Nie udało się zapisać w folderze " + backups().string() +
             " kopii bazy danych, z której import przywróci bazę, jeśli się nie powiedzie (Nie można utworzyć pliku w "
             "tym folderze: " + refused + "). Baza danych nie została zmieniona."},
        {"the private copy of the file to import, for the recorders kept", folder(), true, false, chosen(),
         "copy for the devices not written|" + refused,
         "Nie udało się zapisać w folderze " + folder().string() +
             " kopii wybranego pliku, potrzebnej do zachowania aktualnych danych urządzeń (Nie można utworzyć pliku w "
             "tym folderze: " + refused + "). Baza danych nie została zmieniona."},
        {"the private copy of an older file, to finish its rebuild of the tags", folder(), false, false, older,
         "copy for the rebuild not written|" + refused,
         "Nie udało się zapisać w folderze " + folder().string() +
             " kopii wybranego pliku, potrzebnej do dokończenia w nim naprawy, którą przerwała starsza wersja programu "
             "(Nie można utworzyć pliku w tym folderze: " + refused + "). Baza danych nie została zmieniona."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(backups());
        const std::string rows = dump_rows(live());
        sink = std::make_shared<RecordingSink>();
        {
            Unwritable unwritable(c.folder);
            if (!unwritable.refused()) GTEST_SKIP() << "a folder can be made immutable to root only where the file system can";
            ASSERT_TRUE(run({ImportDb{c.file, c.keep, c.backup_first}}).ok());
        }
        EXPECT_EQ(sink->answers(), Lines{"import_db_failed:" + c.error});
        ASSERT_EQ(sink->import_failures().size(), 1u);
        // The backup's words are its own, without the folder.
        if (!c.backup_first) {
            EXPECT_EQ(sink->import_failures()[0].folder, c.folder.string());
        }
        EXPECT_EQ(told(), c.words);
        EXPECT_FALSE(log_.contains("Starting database import"));
        EXPECT_EQ(dump_rows(live()), rows);
    }
}

}  // namespace
}  // namespace quorv::test
