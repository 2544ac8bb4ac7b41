// Files an older version left in the middle of its rebuild of `cards`, opened and imported: the
// opening finishes that rebuild, the tags of its temporary table `_cards_old` brought into `cards`
// after a copy of the file, and points what still names that table at `cards`, so every later
// opening finds the file sound.
#include "contract/shared_globals.h"
#include "db/cards_old_repair.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "fixture.h"
#include "live_database.h"
#include "support/full_disk.h"
#include "support/log_capture.h"
#include "support/older_cards_files.h"
#include "support/temp_dir.h"
#include "ui_update/not_stored_text.h"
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
        for (const bool first : {true, false}) {
            auto db = db::open_database(path);
            ASSERT_TRUE(db.ok()) << db.error().message;
            EXPECT_EQ(log.entries(), first ? test::with_copy_path(file.first_opening, dir.path()) : Lines{});
            test::expect_opened_older_file(*db, file, old_table, dir.path());
            EXPECT_FALSE(db::fix_cards_old_references(*db)) << "nothing left to repair, no new connection";
            EXPECT_EQ(test::query_rows(*db, "PRAGMA foreign_keys"), Lines{"1"});
            EXPECT_EQ(test::query_rows(*db, "PRAGMA writable_schema"), Lines{"0"});
            log.clear();
        }
    }
}

// The old table's rows that `cards` already gives to another tag or worker. Each tag of the old
// table ends in `cards` or, where `cards` has its tag number with another worker (or no row can be
// matched by id and tag number), in a table of its own; an event keeps its tag number, its ids read
// as the old table's where its foreign key names that table, as those of `cards` where it names
// `cards`. The copy written first holds the old table as it was; the second opening finds nothing
// to do.
TEST(CardsOldRepair, RowsCardsAlreadyGivesToOthersLoseNoTagAndNoEventNamesAnotherTag) {
    const std::string workers = std::string(db::find_canonical_table("workers")->create_sql) + ";\n" +
                                std::string(db::find_canonical_table("cards")->create_sql) + ";\n" +
                                std::string(db::find_canonical_table("devices")->create_sql) +
                                ";\nINSERT INTO workers (id, first_name, last_name) VALUES (1, 'Anna', 'Kowalska'), "
                                "(2, 'Piotr', 'Zieliński');\n";
    const auto events_naming = [](const std::string& table) {
        return "CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, card_id INTEGER, worker_id INTEGER, "
               "device_id INTEGER, occurred_at TEXT NOT NULL, event_type TEXT NOT NULL, event_marker TEXT, "
               "event_source TEXT, based_on_event_id INTEGER, FOREIGN KEY (card_id) REFERENCES " +
               table + " (id) ON DELETE CASCADE);\n";
    };
    const std::string old_table =
        "CREATE TABLE _cards_old (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL, worker_id INTEGER);\n";
    // Events 1, 2, ... of the given tag ids, an hour apart.
    const auto events_of = [](const std::vector<int>& card_ids) {
        std::string sql;
        for (std::size_t i = 0; i < card_ids.size(); ++i)
            sql += "INSERT INTO events (id, card_id, occurred_at, event_type, event_marker, event_source) VALUES (" +
                   std::to_string(i + 1) + ", " + std::to_string(card_ids[i]) + ", '2024-03-04T0" +
                   std::to_string(i + 1) + ":00:00Z', 'RFID', 'Start', 'USB');\n";
        return sql;
    };
    const auto finished = [](int added, int renumbered, int present, int moved) {
        return "[INFO] Dokończono przebudowę tabeli cards: znaczników dodanych z _cards_old: " + std::to_string(added) +
               " (w tym pod nowym id: " + std::to_string(renumbered) + "), już obecnych w cards: " +
               std::to_string(present) + ", przepiętych zdarzeń: " + std::to_string(moved) +
               "; tabela _cards_old usunięta";
    };
    const auto merged = [](int events) {
        return "[WARN] Przy dokończeniu przebudowy tabeli cards połączono w jedno z równym zdarzeniem tego samego "
               "znacznika (ten sam czas, typ i event_marker) przepiętych zdarzeń: " +
               std::to_string(events);
    };
    // The unique index of tagged events, as the older versions made it too.
    const std::string kUniqueEvents = std::string(db::event_indexes()[0].create_sql) + ";\n";
    const auto kept_in_own_table = [](int rows) {
        return "[WARN] Wierszy _cards_old, których nie przyjęła tabela cards (ich numer znacznika ma tam innego "
               "pracownika albo brak im id lub numeru): " +
               std::to_string(rows) + " — zachowane w tabeli _cards_old_unmerged";
    };
    struct Case {
        const char* what;
        std::string sql;
        std::string finished;          // the log line of the finished rebuild
        Lines kept;                    // the rows of _cards_old_unmerged, none when there is no such table
        Lines cards;                   // id|token|worker
        Lines events;                  // event|tag id|tag number|worker
        Lines untagged{};              // foreign_key_check of events: those whose tag is in no row of cards
    };
    const Case cases[] = {
        {"an id cards gives to a tag added since",
         workers + old_table + events_naming("_cards_old") +
             "INSERT INTO _cards_old VALUES (1, '0012345678', 1), (2, '0087654321', 2);\n"
             "INSERT INTO cards VALUES (2, '0099999999', 1);\n" + events_of({1, 2}),
         finished(2, 1, 0, 1), {},
         {"1|0012345678|1", "2|0099999999|1", "3|0087654321|2"},
         {"1|1|0012345678|Kowalska", "2|3|0087654321|Zieliński"}},
        {"a tag number cards holds under another id, for the same worker",
         workers + old_table + events_naming("_cards_old") + "INSERT INTO _cards_old VALUES (1, '0012345678', 1);\n"
             "INSERT INTO cards VALUES (5, '0012345678', 1);\n" + events_of({1}),
         finished(0, 0, 1, 1), {}, {"5|0012345678|1"}, {"1|5|0012345678|Kowalska"}},
        {"a tag number cards gives to another worker",
         workers + old_table + events_naming("_cards_old") +
             "INSERT INTO _cards_old VALUES (1, '0012345678', 1), (2, '0087654321', 2);\n"
             "INSERT INTO cards VALUES (7, '0012345678', 2);\n" + events_of({1, 2}),
         finished(1, 0, 0, 1) + "\n" + kept_in_own_table(1), {"1|0012345678|1"},
         {"2|0087654321|2", "7|0012345678|2"}, {"1|7|0012345678|Zieliński", "2|2|0087654321|Zieliński"}},
        {"one tag number twice in the old table, which stopped its copy into cards",
         workers + old_table + events_naming("_cards_old") +
             "INSERT INTO _cards_old VALUES (1, '0012345678', 1), (2, '0012345678', 1), (3, '0087654321', 2), "
             "(4, '0087654321', 1);\n" + events_of({1, 2, 3, 4}),
         finished(2, 0, 1, 2) + "\n" + kept_in_own_table(1), {"4|0087654321|1"},
         {"1|0012345678|1", "3|0087654321|2"},
         {"1|1|0012345678|Kowalska", "2|1|0012345678|Kowalska", "3|3|0087654321|Zieliński",
          "4|3|0087654321|Zieliński"}},
        {"an old table of an older column set",
         workers + "CREATE TABLE _cards_old (id INTEGER PRIMARY KEY, token TEXT NOT NULL);\n" +
             events_naming("_cards_old") + "INSERT INTO _cards_old VALUES (1, '0012345678'), (2, '0087654321');\n" +
             events_of({2, 1}),
         finished(2, 0, 0, 0), {}, {"1|0012345678|NULL", "2|0087654321|NULL"},
         {"1|2|0087654321|NULL", "2|1|0012345678|NULL"}},
        {"an old table whose tag numbers are in a column cards does not have",
         workers + "CREATE TABLE _cards_old (id INTEGER PRIMARY KEY, number TEXT NOT NULL);\n" +
             events_naming("_cards_old") + "INSERT INTO _cards_old VALUES (1, '0012345678');\n" + events_of({1}),
         finished(0, 0, 0, 0) + "\n" + kept_in_own_table(1), {"1|0012345678"}, {}, {"1|1|NULL|NULL"},
         {"events|1|cards|2"}},
        {"two tags whose ids cross: each id of the old table is the other tag's in cards",
         workers + old_table + events_naming("_cards_old") + kUniqueEvents +
             "INSERT INTO _cards_old VALUES (1, '0012345678', 1), (2, '0087654321', 2);\n"
             "INSERT INTO cards VALUES (1, '0087654321', 2);\n"
             "INSERT INTO events (id, card_id, occurred_at, event_type, event_marker, event_source) VALUES "
             "(1, 2, '2024-03-04T07:00:00Z', 'RFID', 'Start', 'USB'), (2, 1, '2024-03-04T07:00:00Z', 'RFID', 'Start', 'USB');\n",
         finished(1, 1, 1, 2), {}, {"1|0087654321|2", "2|0012345678|1"},
         {"1|1|0087654321|Zieliński", "2|2|0012345678|Kowalska"}},
        {"one tag under two ids of the old table, the same clock-in under each",
         workers + old_table + events_naming("_cards_old") + kUniqueEvents +
             "INSERT INTO _cards_old VALUES (1, '0012345678', 1), (2, '0012345678', 1);\n"
             "INSERT INTO cards VALUES (5, '0012345678', 1);\n"
             "INSERT INTO events (id, card_id, occurred_at, event_type, event_marker, event_source) VALUES "
             "(1, 1, '2024-03-04T07:00:00Z', 'RFID', 'Start', 'USB'), (2, 2, '2024-03-04T07:00:00Z', 'RFID', 'Start', 'USB'), "
             "(3, 2, '2024-03-04T15:00:00Z', 'RFID', 'Stop', 'USB');\n",
         finished(0, 0, 2, 3) + "\n" + merged(1), {}, {"5|0012345678|1"},
         {"2|5|0012345678|Kowalska", "3|5|0012345678|Kowalska"}},
        {"events that name cards, whose ids are the new table's",
         workers + old_table + events_naming("cards") +
             "INSERT INTO _cards_old VALUES (1, '0012345678', 1), (2, '0087654321', 2);\n"
             "INSERT INTO cards VALUES (2, '0099999999', 1);\n" + events_of({2}),
         finished(2, 1, 0, 0), {}, {"1|0012345678|1", "2|0099999999|1", "3|0087654321|2"},
         {"1|2|0099999999|Kowalska"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path path = dir / "quorv.db";
        db::test::write_fixture(path, c.sql);
        Lines old_rows;
        {
            auto before = db::Database::open(path);
            ASSERT_TRUE(before.ok());
            old_rows = test::query_rows(*before, "SELECT * FROM _cards_old ORDER BY rowid");
        }
        test::LogCapture log;
        for (const bool first : {true, false}) {
            SCOPED_TRACE(first ? "first opening" : "second opening");
            auto db = db::open_database(path);
            ASSERT_TRUE(db.ok()) << db.error().message;
            std::string logged;
            for (const auto& line : log.entries())
                if (line.find("przebudow") != std::string::npos || line.find("_cards_old_unmerged") != std::string::npos)
                    logged += (logged.empty() ? "" : "\n") + line;
            const Lines copy_lines = test::with_copy_path(
                {"[INFO] Wykryto tabelę _cards_old z niedokończonej przebudowy tabeli cards (wierszy: " +
                     std::to_string(old_rows.size()) + ") — dokończenie przebudowy",
                 "[INFO] Kopia zapasowa przed dokończeniem przebudowy tabeli cards: {copy}"},
                dir.path());
            EXPECT_EQ(logged, first ? copy_lines[0] + "\n" + copy_lines[1] + "\n" + c.finished : "");
            EXPECT_FALSE(first && log.contains("[ERROR]")) << log.entries().front();
            log.clear();

            EXPECT_EQ(test::query_rows(*db, "PRAGMA integrity_check"), Lines{"ok"});
            EXPECT_EQ(test::query_rows(*db, "PRAGMA foreign_key_check(cards)"), Lines{});
            EXPECT_EQ(test::query_rows(*db, "PRAGMA foreign_key_check(events)"), c.untagged);
            EXPECT_EQ(test::query_rows(*db, "SELECT \"table\" FROM pragma_foreign_key_list('events') WHERE \"from\" = 'card_id'"),
                      Lines{"cards"});
            EXPECT_EQ(test::query_rows(*db, "SELECT id, token, worker_id FROM cards ORDER BY id"), c.cards);
            EXPECT_EQ(test::query_rows(*db, "SELECT e.id, e.card_id, c.token, w.last_name FROM events e "
                                            "LEFT JOIN cards c ON c.id = e.card_id "
                                            "LEFT JOIN workers w ON w.id = c.worker_id ORDER BY e.id"),
                      c.events);
            EXPECT_EQ(test::query_rows(*db, "SELECT name FROM sqlite_master WHERE name LIKE '%cards_old%'"),
                      c.kept.empty() ? Lines{} : Lines{"_cards_old_unmerged"});
            if (!c.kept.empty()) {
                EXPECT_EQ(test::query_rows(*db, "SELECT * FROM _cards_old_unmerged ORDER BY rowid"), c.kept);
            }
        }
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("quorv_pre_dedup_")) copies.push_back(entry.path());
        ASSERT_EQ(copies.size(), 1u);
        auto copy = db::Database::open_read_only(copies.front());
        ASSERT_TRUE(copy.ok());
        EXPECT_EQ(test::query_rows(*copy, "SELECT * FROM _cards_old ORDER BY rowid"), old_rows);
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
            // The chosen file stands as it was: it is the copy from before the finish, and none is
            // written beside the database.
            for (const auto& line : test::with_copy(file.first_opening, chosen.string()))
                EXPECT_TRUE(log_.contains(line)) << line;
            EXPECT_EQ(log_.count("[ERROR]"), log_.count("[ERROR] DB worker error: receiving on a closed channel"));
            EXPECT_EQ(column("SELECT mac FROM devices ORDER BY mac"),
                      (keep_devices ? Lines{"AA:BB:CC:DD:EE:01", "AA:BB:CC:DD:EE:07"} : Lines{"AA:BB:CC:DD:EE:07"}));

            log_.clear();
            ASSERT_TRUE(run({}).ok());
            EXPECT_FALSE(log_.contains("Wykryto")) << "the next start repairs nothing";
            EXPECT_FALSE(log_.contains("Migracja"));
            auto db = db::Database::open(live);
            ASSERT_TRUE(db.ok());
            test::expect_opened_older_file(*db, file, {}, live.parent_path());
        }
    }
}

// Without room beside the database for the copy written before the finish, the finish does not
// run, nor anything that would point what names the old table at `cards`: the start stops with a
// box that tells why and where the copy was to go, and the file keeps every byte, at the next start
// too. Once there is room the start finishes the rebuild, every tag and event kept. An import of
// such a file that has no room beside the live database for that copy is refused at once, ticked
// and unticked, the live database unchanged, and goes once there is room.
TEST_F(CardsOldImport, AFinishWithoutRoomForItsCopyStopsTheStartInWordsAndChangesNothing) {
    const fs::path live = db::database_path(documents());
    const fs::path folder = live.parent_path();
    for (const auto& file : test::older_cards_files()) {
        const fs::path chosen = temp_ / "older.db";
        fs::remove(chosen);
        db::test::write_fixture(chosen, file.sql);
        const Lines old_table = old_table_of(chosen);
        if (old_table.empty()) continue;
        SCOPED_TRACE(file.what);
        fs::remove_all(folder);
        test::FullDisk disk(folder, "4m");
        if (!disk.mounted()) GTEST_SKIP() << "a file system can be mounted only with the right to";
        fs::copy_file(chosen, live);
        const std::string bytes = test::file_bytes(live);
        ASSERT_TRUE(disk.fill());
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            sink = std::make_shared<test::RecordingSink>();
            log_.clear();
            EXPECT_FALSE(run({}).ok());
            EXPECT_EQ(sink->answers(), Lines{"database_repair_unfinished:" + folder.string()});
            const Lines texts = sink->unreadable_texts();
            ASSERT_EQ(texts.size(), 1u);
            for (const std::string& words : {folder.string(), std::string("Nie udało się jej zapisać: brak miejsca na dysku"),
                                             std::string("Baza danych nie została zmieniona."),
                                             std::string("Aplikacja zostanie zamknięta.")})
                EXPECT_NE(texts[0].find(words), std::string::npos) << words << "\n" << texts[0];
            EXPECT_TRUE(log_.contains("[ERROR] Błąd kopii zapasowej przed dokończeniem przebudowy tabeli cards — "
                                      "przerywam otwieranie bazy danych: "));
            EXPECT_FALSE(log_.contains("Migracja"));
            EXPECT_FALSE(log_.contains("obiektów schematu"));
            EXPECT_TRUE(test::file_bytes(live) == bytes) << "the file as it was";
        }
        disk.empty();
        log_.clear();
        ASSERT_TRUE(run({}).ok());
        EXPECT_EQ(log_.count("[ERROR]"), log_.count("[ERROR] DB worker error: receiving on a closed channel"));
        {
            auto db = db::Database::open(live);
            ASSERT_TRUE(db.ok());
            test::expect_opened_older_file(*db, file, old_table, folder);
        }

        for (const bool keep_devices : {false, true}) {
            SCOPED_TRACE(keep_devices ? "imported with the recorders kept" : "imported as it is");
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().filename().string().starts_with("quorv_pre_dedup_")) fs::remove(entry.path());
            seed("INSERT OR IGNORE INTO devices (mac, alias, model_number, connection) "
                 "VALUES ('AA:BB:CC:DD:EE:01', 'Hala', 512, 3)");
            const std::string live_rows = test::dump_rows(live);
            ASSERT_TRUE(disk.fill());
            sink = std::make_shared<test::RecordingSink>();
            log_.clear();
            ASSERT_TRUE(run({db::cmd::ImportDb{chosen, keep_devices, false}}).ok());
            const Lines answers = sink->answers();
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0].rfind("import_db_failed:no room|", 0), 0u) << answers[0];
            ASSERT_EQ(sink->import_failures().size(), 1u);
            EXPECT_EQ(sink->import_failures()[0].folder, folder.string());
            EXPECT_FALSE(log_.contains("Wykryto tabelę _cards_old")) << "refused before the file is copied";
            EXPECT_EQ(test::dump_rows(live), live_rows);

            disk.empty();
            sink = std::make_shared<test::RecordingSink>();
            ASSERT_TRUE(run({db::cmd::ImportDb{chosen, keep_devices, false}}).ok());
            EXPECT_EQ(sink->answers(), Lines{"import_db_done:2,3,3"});
            EXPECT_EQ(column("SELECT mac FROM devices ORDER BY mac"),
                      (keep_devices ? Lines{"AA:BB:CC:DD:EE:01", "AA:BB:CC:DD:EE:07"} : Lines{"AA:BB:CC:DD:EE:07"}));
            auto db = db::Database::open(live);
            ASSERT_TRUE(db.ok());
            test::expect_opened_older_file(*db, file, {}, folder);
        }
    }
}

// An older file whose rebuild cannot be finished in the import's private copy (a trigger of its own
// refuses the tags brought into `cards`): the import is refused in words, ticked and unticked,
// before the live database is touched; the chosen file keeps its bytes, and no copy or private
// folder is left beside the database.
TEST_F(CardsOldImport, AFileWhoseRebuildCannotBeFinishedIsRefusedInWords) {
    const fs::path live = db::database_path(documents());
    const fs::path chosen = temp_ / "older.db";
    db::test::write_fixture(chosen, test::older_cards_files().front().sql +
                                        ";CREATE TRIGGER no_new_tags BEFORE INSERT ON cards "
                                        "BEGIN SELECT RAISE(ABORT, 'odmowa zapisu znacznika'); END;");
    const std::string chosen_bytes = test::file_bytes(chosen);
    seed("INSERT INTO workers (first_name, last_name) VALUES ('Jan', 'Nowak')");
    const std::string live_rows = test::dump_rows(live);
    for (const bool keep_devices : {false, true}) {
        SCOPED_TRACE(keep_devices ? "recorders kept" : "recorders replaced");
        sink = std::make_shared<test::RecordingSink>();
        log_.clear();

        ASSERT_TRUE(run({db::cmd::ImportDb{chosen, keep_devices, false}}).ok());

        EXPECT_EQ(sink->answers(), Lines{"import_db_failed:rebuild not finished|odmowa zapisu znacznika"});
        SharedGlobals globals;
        EXPECT_EQ(import_failure_text(globals.get<UiTexts>(), sink->import_failures().at(0)).toStdString(),
                  "Nie udało się dokończyć w wybranym pliku naprawy, którą przerwała starsza wersja programu "
                  "(odmowa zapisu znacznika). Baza danych nie została zmieniona.");
        EXPECT_FALSE(log_.contains("Starting database import"));
        EXPECT_EQ(test::dump_rows(live), live_rows);
        EXPECT_TRUE(test::file_bytes(chosen) == chosen_bytes);
        for (const auto& entry : fs::recursive_directory_iterator(live.parent_path()))
            EXPECT_TRUE(entry.path() == live || entry.path().filename() == "Backups") << entry.path();
    }
}

}  // namespace
}  // namespace quorv
