/*
 * Opens database files in many starting states and checks what open_database makes of them. A
 * typical test writes a file into a TempDir, starts a LogCapture, opens the file through
 * open_checked and then compares log entries, rows and stored schema. The opening first creates or
 * rebuilds the tables, later removes repeated events and then builds the unique indexes, logging a
 * failed step and going on. Rows refused by new constraints, and work-time events without a card,
 * are dropped only after a safety copy is written beside the database; repeated events go without
 * one.
 */
#include "db/open_database.h"

#include "db/schema.h"
#include "db/table_rebuild.h"
#include "fixture.h"
#include "support/full_disk.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <set>

namespace quorv::db {
namespace {

using quorv::test::LogCapture;
using quorv::test::TempDir;
using test::column;
using test::number;
using test::write_fixture;

using Lines = std::vector<std::string>;

// Success here means only that the file could be opened. Steps that failed during the opening
// appear just in the log, so tests that care must check it as well.
Database open_checked(const std::filesystem::path& file) {
    auto db = open_database(file);
    EXPECT_TRUE(db.ok()) << db.error().message;
    return std::move(db).value();
}

// Looks only in the folder itself, and the order of the result is unspecified. Tests therefore
// assert that there is exactly one copy before they use copies[0].
std::vector<std::filesystem::path> safety_copies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("quorv_pre_dedup_")) copies.push_back(entry.path());
    return copies;
}

TEST(OpenDatabase, FreshFileGetsTablesIndexesAndForeignKeysSilently) {
    TempDir dir;
    LogCapture log;
    Database db = open_checked(dir / "quorv.db");
    // The filter leaves out SQLite's own tables, such as sqlite_sequence, which AUTOINCREMENT
    // brings in.
    EXPECT_EQ(column(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
              (Lines{"cards", "devices", "events", "workers"}));
    EXPECT_EQ(column(db, "SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'idx_%' ORDER BY name"),
              (Lines{"idx_events_natural", "idx_events_uniq_no_card", "idx_events_uniq_with_card"}));
    for (const auto& table : canonical_tables()) {
        auto stored = column(db, "SELECT sql FROM sqlite_master WHERE name='" + std::string(table.name) + "'");
        ASSERT_EQ(stored.size(), 1u);
        // SQLite does not store the statement exactly as given, for example without IF NOT EXISTS,
        // so both sides are normalised before the comparison.
        EXPECT_EQ(normalise_schema_sql(stored[0]), normalise_schema_sql(table.create_sql));
        // The columns an import asks of a table: its key and those its definition declares NOT NULL.
        EXPECT_EQ(column(db, "SELECT name FROM pragma_table_info('" + std::string(table.name) +
                                 "') WHERE pk OR \"notnull\" ORDER BY cid"),
                  Lines(table.required.begin(), table.required.end()));
    }
    // SQLite keeps this setting per connection and not in the file, so it has to be read on the
    // connection that was returned.
    EXPECT_EQ(number(db, "PRAGMA foreign_keys"), 1);
    EXPECT_TRUE(log.lines().empty());

    // A second opening of the same file changes nothing and says nothing.
    Database again = open_checked(dir / "quorv.db");
    EXPECT_TRUE(log.lines().empty());
}

TEST(OpenDatabase, UnopenableFileIsTheOneFailure) {
    TempDir dir;
    LogCapture log;
    // SQLite would create a missing file but not its missing folder, so the open itself fails. The
    // caller gets an English message, while the log names only the file and not its path.
    auto db = open_database(dir / "missing-folder" / "quorv.db");
    ASSERT_FALSE(db.ok());
    EXPECT_EQ(db.error().message, "Failed to open database: unable to open database file");
    EXPECT_EQ(log.entries(), (Lines{"[ERROR] Błąd otwarcia bazy danych quorv.db: unable to open database file"}));
}

TEST(OpenDatabase, FileThatIsNoDatabaseStillOpensWithEveryStepLogged) {
    TempDir dir;
    // The temporary stream closes at the end of the statement, so all the bytes are on disk before
    // the opening. SQLite reads the header only when a statement needs it, which is why the open
    // succeeds and the later steps fail.
    std::ofstream(dir / "quorv.db") << std::string(8192, 'x');
    LogCapture log;
    auto db = open_database(dir / "quorv.db");
    ASSERT_TRUE(db.ok());  // only a file that cannot be opened at all ends the opening
    // The entries also fix the order of the steps: workers, cards, devices, events, then
    // duplicates, then indexes. Each one is tried although those before it failed.
    EXPECT_EQ(log.entries(),
              (Lines{"[ERROR] Błąd inicjalizacji tabeli workers: file is not a database",
                     "[ERROR] Błąd inicjalizacji tabeli cards: file is not a database",
                     "[ERROR] Błąd inicjalizacji tabeli devices: file is not a database",
                     "[ERROR] Błąd inicjalizacji tabeli events: file is not a database",
                     "[ERROR] Błąd usuwania duplikatów events przed założeniem indeksów: file is not a database",
                     "[ERROR] Błąd tworzenia unikalnych indeksów events: file is not a database"}));
    // The returned connection is usable only in form: preparing a query reads the schema and
    // fails.
    EXPECT_FALSE(db->prepare("SELECT COUNT(*) FROM events").ok());
}

TEST(Schema, ConstraintsAndDeleteActions) {
    TempDir dir;
    Database db = open_checked(dir / "quorv.db");
    // Workers 1 and 2 have equal names but no position or department. NULLs count as distinct in a
    // UNIQUE constraint, so both are accepted.
    ASSERT_TRUE(db.exec(R"(
        INSERT INTO workers (id, first_name, last_name) VALUES (1, 'Jan', 'Nowak'), (2, 'Jan', 'Nowak');
        INSERT INTO workers (id, first_name, last_name, position, department) VALUES (3, 'Ola', 'Lis', 'x', 'y');
        INSERT INTO devices (id, mac, model_number) VALUES (1, 'AA', 512), (2, 'BB', 513);
        INSERT INTO cards (id, token, worker_id) VALUES (1, '111', 1), (2, '222', 3);
        INSERT INTO events (id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES
            (1, 1, NULL, 1, '2024-01-01T08:00:00Z', 'RFID', 'NA', 'USB'),
            (2, 2, NULL, 2, '2024-01-01T08:00:00Z', 'RFID', 'Start', 'USB'),
            (3, 2, 3, NULL, '2024-01-02T08:00:00Z', 'RFID', 'Start', 'APP'),
            (4, 2, NULL, 2, '2024-01-03T08:00:00Z', 'RFID', 'Stop', 'DELETED');
    )"));
    // Equals worker 3 in all four columns, none of them NULL, so the constraint applies.
    auto same_worker = db.exec("INSERT INTO workers (first_name, last_name, position, department) VALUES ('Ola', 'Lis', 'x', 'y')");
    EXPECT_FALSE(same_worker.ok());

    // An equal event is refused, also when the stored one is marked deleted.
    EXPECT_FALSE(db.exec("INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) "
                         "VALUES (2, '2024-01-03T08:00:00Z', 'RFID', 'Stop', 'USB')").ok());
    // The statement succeeds although nothing is stored; only a change count of 0 shows that the
    // event was a duplicate.
    ASSERT_TRUE(db.exec("INSERT OR IGNORE INTO events (card_id, occurred_at, event_type, event_marker, event_source) "
                        "VALUES (2, '2024-01-03T08:00:00Z', 'RFID', 'Stop', 'USB')"));
    EXPECT_EQ(db.changes(), 0);

    // Event 1 is the only one recorded by device 1 and goes with it.
    ASSERT_TRUE(db.exec("DELETE FROM devices WHERE id = 1"));
    EXPECT_EQ(column(db, "SELECT id FROM events ORDER BY id"), (Lines{"2", "3", "4"}));
    // Card 2 stays and loses its owner. Event 3 names worker 3 itself and is deleted, while events
    // 2 and 4 reach that worker only through the card and stay.
    ASSERT_TRUE(db.exec("DELETE FROM workers WHERE id = 3"));
    EXPECT_EQ(column(db, "SELECT quote(worker_id) FROM cards WHERE id = 2"), (Lines{"NULL"}));
    EXPECT_EQ(column(db, "SELECT id FROM events ORDER BY id"), (Lines{"2", "4"}));
    // Events 2 and 4 belong to card 2 and go with it, which empties the table.
    ASSERT_TRUE(db.exec("DELETE FROM cards WHERE id = 2"));
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM events"), 0);
}

TEST(TableRebuild, NormalisedComparisonIgnoresCaseBlanksSemicolonsAndIfNotExists) {
    const std::string canonical = "CREATE TABLE IF NOT EXISTS cards (\n    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                                  "    token TEXT NOT NULL UNIQUE,\n    worker_id INTEGER,\n"
                                  "    FOREIGN KEY (worker_id) REFERENCES workers (id) ON DELETE SET NULL\n)";
    struct Case {
        std::string stored;
        bool same;
    };
    // The first two differ from the canonical text only in spelling. The third lacks UNIQUE on
    // token and the fourth refers to _cards_old; both are real differences and must lead to a
    // rebuild.
    const Case cases[] = {
        {"CREATE TABLE cards(id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL UNIQUE, worker_id INTEGER, "
         "FOREIGN KEY(worker_id) REFERENCES workers(id) ON DELETE SET NULL);",
         true},
        {"create table if not exists CARDS ( id integer primary key autoincrement ,\ttoken text not null unique, "
         "worker_id integer, foreign key (worker_id) references workers (id) on delete set null ) ;",
         true},
        {"CREATE TABLE cards (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL, worker_id INTEGER, "
         "FOREIGN KEY (worker_id) REFERENCES workers (id) ON DELETE SET NULL)",
         false},
        {"CREATE TABLE cards (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL UNIQUE, worker_id INTEGER, "
         "FOREIGN KEY (worker_id) REFERENCES _cards_old (id) ON DELETE SET NULL)",
         false},
    };
    // Only equality of the two results matters, so the exact form of the normalised text is free
    // to change.
    for (const auto& c : cases)
        EXPECT_EQ(normalise_schema_sql(c.stored) == normalise_schema_sql(canonical), c.same) << c.stored;
}

TEST(TableRebuild, OldWorkersTableWithoutPasswordIsRebuilt) {
    TempDir dir;
    // The workers table lacks only the password column. Ids 4 and 9 leave gaps on purpose: a
    // rebuild that numbered the rows anew would break the card that points at worker 9.
    write_fixture(dir / "quorv.db", R"(
        CREATE TABLE workers (id INTEGER PRIMARY KEY AUTOINCREMENT, first_name TEXT NOT NULL, last_name TEXT NOT NULL,
                              position TEXT, department TEXT, UNIQUE(first_name, last_name, position, department));
        INSERT INTO workers (id, first_name, last_name, position, department) VALUES
            (4, 'Anna', 'Kowalska', 'Księgowa', 'Biuro'), (9, 'Piotr', 'Zieliński', NULL, NULL);
        CREATE TABLE cards (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL UNIQUE, worker_id INTEGER,
                            FOREIGN KEY (worker_id) REFERENCES workers (id) ON DELETE SET NULL);
        INSERT INTO cards (id, token, worker_id) VALUES (1, '0012345678', 9);
    )");
    LogCapture log;
    Database db = open_checked(dir / "quorv.db");
    // A single entry, because the cards table already has its canonical form and the missing
    // tables are created silently.
    EXPECT_EQ(log.entries(), (Lines{"[INFO] Migracja schematu tabeli workers do postaci kanonicznej"}));
    EXPECT_EQ(column(db, "SELECT id || ' ' || first_name || ' ' || last_name || ' ' || quote(position) || ' ' || "
                         "quote(password) FROM workers ORDER BY id"),
              (Lines{"4 Anna Kowalska 'Księgowa' NULL", "9 Piotr Zieliński NULL NULL"}));
    EXPECT_EQ(normalise_schema_sql(column(db, "SELECT sql FROM sqlite_master WHERE name='workers'").at(0)),
              normalise_schema_sql(find_canonical_table("workers")->create_sql));
    // The rebuild moves the old table aside under a name such as _workers_old; nothing with such a
    // name may remain.
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%_old%'"), 0);
    EXPECT_EQ(number(db, "PRAGMA foreign_keys"), 1);
    // The tag still points at its worker, and the worker's delete action still reaches it.
    ASSERT_TRUE(db.exec("DELETE FROM workers WHERE id = 9"));
    EXPECT_EQ(column(db, "SELECT quote(worker_id) FROM cards"), (Lines{"NULL"}));
    // Both rows fitted the new table, so there was nothing to save.
    EXPECT_TRUE(safety_copies(dir.path()).empty());
}

TEST(TableRebuild, CardsDifferingOnlyInSpellingAreLeftAlone) {
    TempDir dir;
    // Case, blanks and the closing semicolon differ from the canonical definition, but no column
    // or constraint does.
    write_fixture(dir / "quorv.db", R"(
        create table if not exists CARDS ( id integer primary key autoincrement ,
            token text not null unique, worker_id integer,
            foreign key (worker_id) references workers (id) on delete set null ) ;
        INSERT INTO CARDS (token) VALUES ('1');
    )");
    LogCapture log;
    Database db = open_checked(dir / "quorv.db");
    EXPECT_TRUE(log.lines().empty());
    // Comparing name with = is case-sensitive, so the row is found only if the table kept its
    // original spelling; a rebuild would have stored the canonical name.
    EXPECT_EQ(column(db, "SELECT sql FROM sqlite_master WHERE name='CARDS'").size(), 1u);
}

TEST(TableRebuild, TableWithoutCommonColumnsIsLeftAlone) {
    TempDir dir;
    // Neither column exists in the canonical devices table, so a rebuild would have nothing to
    // carry over and would lose the row.
    write_fixture(dir / "quorv.db", "CREATE TABLE devices (serial TEXT, note TEXT); INSERT INTO devices VALUES ('x', 'y');");
    LogCapture log;
    Database db = open_checked(dir / "quorv.db");
    // (The foreign keys of `events` then name a missing column, so later steps log their own errors.)
    const auto entries = log.entries();
    // Guards begin() + 2 below, which needs at least two entries.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(Lines(entries.begin(), entries.begin() + 2),
              (Lines{"[INFO] Migracja schematu tabeli devices do postaci kanonicznej",
                     "[ERROR] Brak wspólnych kolumn dla tabeli devices — pomijam migrację"}));
    EXPECT_EQ(column(db, "SELECT serial || note FROM devices"), (Lines{"xy"}));
}

TEST(TableRebuild, FailedRebuildLeavesTheTableAndRestoresThePragmas) {
    TempDir dir;
    // The leftover _workers_old takes the name the rebuild needs for setting the old table aside,
    // so the rebuild fails at its rename.
    write_fixture(dir / "quorv.db", R"(
        CREATE TABLE workers (id INTEGER PRIMARY KEY AUTOINCREMENT, first_name TEXT NOT NULL, last_name TEXT NOT NULL);
        INSERT INTO workers (id, first_name, last_name) VALUES (1, 'Jan', 'Nowak');
        CREATE TABLE _workers_old (x);
    )");
    LogCapture log;
    Database db = open_checked(dir / "quorv.db");
    EXPECT_EQ(log.entries(),
              (Lines{"[INFO] Migracja schematu tabeli workers do postaci kanonicznej",
                     "[ERROR] Błąd migracji schematu tabeli workers: there is already another table or index with "
                     "this name: _workers_old"}));
    // The stored text is compared without normalising, so even a table rebuilt in the same shape
    // but spelled differently would fail here. The password column stays missing.
    EXPECT_EQ(column(db, "SELECT sql FROM sqlite_master WHERE name='workers'"),
              (Lines{"CREATE TABLE workers (id INTEGER PRIMARY KEY AUTOINCREMENT, first_name TEXT NOT NULL, "
                     "last_name TEXT NOT NULL)"}));
    EXPECT_EQ(column(db, "SELECT first_name FROM workers"), (Lines{"Jan"}));
    // Both settings belong to the connection and would outlast the failed rebuild, so the error
    // path has to put them back: foreign keys on, legacy renaming off.
    EXPECT_EQ(number(db, "PRAGMA foreign_keys"), 1);
    EXPECT_EQ(number(db, "PRAGMA legacy_alter_table"), 0);
}

TEST(TableRebuild, RowsTheNewConstraintsRefuseAreDroppedOnlyAfterASafetyCopy) {
    TempDir dir;
    // The old cards table has neither NOT NULL nor UNIQUE on token. Row 2 repeats the token of row
    // 1 and row 3 has none, so two of the four rows cannot enter the new table. The event has no
    // card, which gives a later step something to delete as well.
    write_fixture(dir / "quorv.db", R"(
        CREATE TABLE cards (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT, worker_id INTEGER);
        INSERT INTO cards (id, token) VALUES (1, '111'), (2, '111'), (3, NULL), (4, '222');
        CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, card_id INTEGER, worker_id INTEGER,
            device_id INTEGER, occurred_at TEXT NOT NULL, event_type TEXT NOT NULL, event_marker TEXT,
            event_source TEXT, based_on_event_id INTEGER);
        INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) VALUES
            (NULL, '2024-01-01T08:00:00Z', 'RFID', 'Start', 'USB');
    )");
    LogCapture log;
    Database db = open_checked(dir / "quorv.db");
    const auto copies = safety_copies(dir.path());
    // Two steps ask for a copy, but one opening writes just one; both log entries below therefore
    // show the same path.
    ASSERT_EQ(copies.size(), 1u);
    const std::string copy = copies[0].string();
    EXPECT_EQ(log.entries(),
              (Lines{"[INFO] Migracja schematu tabeli cards do postaci kanonicznej",
                     "[INFO] Kopia zapasowa przed migracją tabeli cards: " + copy,
                     "[WARN] Migracja schematu tabeli cards: pominięto 2 wierszy niezgodnych z nowymi ograniczeniami",
                     "[INFO] Migracja schematu tabeli events do postaci kanonicznej",
                     "[INFO] Wykryto 1 zdarzeń czasu pracy bez karty — kopia zapasowa i czyszczenie",
                     "[INFO] Kopia zapasowa przed czyszczeniem: " + copy,
                     "[INFO] Usunięto 1 zdarzeń czasu pracy bez karty"}));
    // Of the two rows with token 111 the one with the lower id stays, and the survivors keep their
    // ids.
    EXPECT_EQ(column(db, "SELECT id || ':' || token FROM cards ORDER BY id"), (Lines{"1:111", "4:222"}));
    // The copy holds everything as it was before the opening.
    auto before = Database::open(copies[0]);
    ASSERT_TRUE(before.ok());
    // All four cards and the event are there, so the copy was written before either step dropped
    // anything.
    EXPECT_EQ(number(*before, "SELECT COUNT(*) FROM cards"), 4);
    EXPECT_EQ(number(*before, "SELECT COUNT(*) FROM events"), 1);
}

TEST(CardsOldRepair, ViewNamingTheTemporaryTableIsRepairedAndTheConnectionReopened) {
    TempDir dir;
    // Both the view and the foreign key of events name _cards_old, which does not exist. SQLite
    // accepts this because it resolves such names only on use.
    write_fixture(dir / "quorv.db", R"(
        CREATE TABLE cards (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL UNIQUE, worker_id INTEGER,
                            FOREIGN KEY (worker_id) REFERENCES workers (id) ON DELETE SET NULL);
        INSERT INTO cards (id, token) VALUES (1, '555'), (2, '666');
        CREATE VIEW card_tokens AS SELECT token FROM _cards_old;
        CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, card_id INTEGER, worker_id INTEGER,
            device_id INTEGER, occurred_at TEXT NOT NULL, event_type TEXT NOT NULL, event_marker TEXT,
            event_source TEXT, based_on_event_id INTEGER,
            FOREIGN KEY (card_id) REFERENCES _cards_old (id) ON DELETE CASCADE);
        INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) VALUES
            (1, '2024-01-01T08:00:00Z', 'RFID', 'Start', 'USB'), (2, '2024-01-01T08:00:00Z', 'RFID', 'Start', 'USB');
    )");
    LogCapture log;
    Database db = open_checked(dir / "quorv.db");
    // The events table differs from its canonical form and is rebuilt first; the view is then repaired.
    EXPECT_EQ(log.entries(),
              (Lines{"[INFO] Migracja schematu tabeli events do postaci kanonicznej",
                     "[INFO] Wykryto 1 obiektów schematu z wiszącym odwołaniem do _cards_old — naprawa"}));
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE '%_cards_old%'"), 0);
    // This works only if events now refers to cards: the delete has to reach event 1 and leave the
    // event of card 2.
    ASSERT_TRUE(db.exec("DELETE FROM cards WHERE id = 1"));
    EXPECT_EQ(column(db, "SELECT card_id FROM events"), (Lines{"2"}));
    EXPECT_EQ(column(db, "SELECT token FROM card_tokens"), (Lines{"666"}));
    EXPECT_EQ(column(db, "SELECT sql FROM sqlite_master WHERE name='card_tokens'"),
              (Lines{"CREATE VIEW card_tokens AS SELECT token FROM cards"}));
    // The settings are checked on the connection handed back: foreign keys must be enforced, and
    // the stored schema must no longer be open to direct writes.
    EXPECT_EQ(number(db, "PRAGMA foreign_keys"), 1);
    EXPECT_EQ(number(db, "PRAGMA writable_schema"), 0);
    EXPECT_EQ(column(db, "PRAGMA integrity_check"), (Lines{"ok"}));
}

TEST(EventRepairs, RepeatedEventsKeepTheLowestIdAndTheIndexRefusesCopies) {
    TempDir dir;
    // Using the canonical text avoids a rebuild, so only the removal of duplicates is at work. The
    // unique indexes do not exist yet, which is why equal rows can be stored at all.
    write_fixture(dir / "quorv.db", std::string(find_canonical_table("events")->create_sql) + R"(;
        INSERT INTO events (id, card_id, occurred_at, event_type, event_marker, event_source) VALUES
            (5, 1, '2024-01-01T08:00:00Z', 'RFID', 'Start', 'USB'),
            (3, 1, '2024-01-01T08:00:00Z', 'RFID', 'Start', 'DELETED'),
            (8, 1, '2024-01-01T08:00:00Z', 'RFID', 'Start', 'APP'),
            (9, 2, '2024-01-01T08:00:00Z', 'RFID', 'Start', 'USB'),
            (10, 1, '2024-01-01T08:00:00Z', 'RFID', NULL, 'USB'),
            (11, 1, '2024-01-01T08:00:00Z', 'RFID', NULL, 'USB'),
            (12, NULL, '2024-01-01T07:00:00Z', 'PowerON', 'NA', 'USB'),
            (13, NULL, '2024-01-01T07:00:00Z', 'PowerON', 'NA', 'USB'),
            (14, NULL, '2024-01-01T07:00:00Z', 'Date', 'NA', 'USB');
    )");
    LogCapture log;
    Database db = open_checked(dir / "quorv.db");
    // Unlike the deletion of events without a card, removing repeats is not logged.
    EXPECT_TRUE(log.lines().empty());
    // Rows 5, 3 and 8 are equal apart from their source, and 3 stays as the lowest id although it
    // is marked DELETED. Row 9 has another card. Rows 10 and 11 both stay, because NULL markers
    // count as distinct. Of the cardless rows 12 and 13 the first stays, and 14 has another type.
    EXPECT_EQ(column(db, "SELECT id FROM events ORDER BY id"), (Lines{"3", "9", "10", "11", "12", "14"}));
    auto copy = db.exec("INSERT INTO events (card_id, occurred_at, event_type, event_marker) "
                        "VALUES (1, '2024-01-01T08:00:00Z', 'RFID', 'Start')");
    ASSERT_FALSE(copy.ok());
    // Card 1 is not in the cards table here, so a foreign key could refuse the row too; the
    // message shows that the unique index did.
    EXPECT_NE(copy.error().message.find("UNIQUE constraint failed"), std::string::npos);
    // Without a card the other index, the one for rows whose card_id is NULL, has to refuse the
    // copy.
    EXPECT_FALSE(db.exec("INSERT INTO events (occurred_at, event_type, event_marker) "
                         "VALUES ('2024-01-01T07:00:00Z', 'PowerON', 'NA')").ok());
}

TEST(EventRepairs, AnIndexThatOnlyBorrowsTheNameDoesNotSkipTheDedupe) {
    TempDir dir;
    // The first index has the expected name but covers only id, so it lets the equal events 1 and
    // 2 in. A check by name alone would take the work as done and leave both rows.
    write_fixture(dir / "quorv.db", std::string(find_canonical_table("events")->create_sql) + R"(;
        CREATE UNIQUE INDEX idx_events_uniq_with_card ON events (id);
        CREATE UNIQUE INDEX idx_events_uniq_no_card ON events (occurred_at, event_type, event_marker) WHERE card_id IS NULL;
        INSERT INTO events (id, card_id, occurred_at, event_type, event_marker, event_source) VALUES
            (1, 1, '2024-01-01T08:00:00Z', 'RFID', 'Start', 'USB'),
            (2, 1, '2024-01-01T08:00:00Z', 'RFID', 'Start', 'USB');
    )");
    Database db = open_checked(dir / "quorv.db");
    EXPECT_EQ(column(db, "SELECT id FROM events"), (Lines{"1"}));
}

TEST(EventRepairs, WorkTimeEventsWithoutATagAreDeletedAfterTheSafetyCopy) {
    TempDir dir;
    // Only rows 1 and 2 meet all the conditions for deletion: type RFID, no card, and source USB
    // or APP. Row 3 is marked DELETED, row 4 has no source, rows 5 and 6 are of other types and
    // row 7 has a card.
    write_fixture(dir / "quorv.db", std::string(find_canonical_table("events")->create_sql) + R"(;
        INSERT INTO events (id, card_id, occurred_at, event_type, event_marker, event_source) VALUES
            (1, NULL, '2024-01-01T08:00:00Z', 'RFID', 'Start', 'USB'),
            (2, NULL, '2024-01-01T09:00:00Z', 'RFID', 'Stop', 'APP'),
            (3, NULL, '2024-01-01T10:00:00Z', 'RFID', 'Start', 'DELETED'),
            (4, NULL, '2024-01-01T11:00:00Z', 'RFID', 'Start', NULL),
            (5, NULL, '2024-01-01T12:00:00Z', 'PowerON', 'NA', 'USB'),
            (6, NULL, '2024-01-01T13:00:00Z', 'Date', 'NA', 'USB'),
            (7, 1, '2024-01-01T14:00:00Z', 'RFID', 'Start', 'USB');
    )");
    LogCapture log;
    Database db = open_checked(dir / "quorv.db");
    const auto copies = safety_copies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    const std::string name = copies[0].filename().string();
    // The 15 characters are the date, an underscore and the time (8 + 1 + 6), and the 3 are the
    // ending ".db".
    EXPECT_EQ(name.size(), std::string("quorv_pre_dedup_").size() + 15 + 3) << name;
    EXPECT_EQ(log.entries(), (Lines{"[INFO] Wykryto 2 zdarzeń czasu pracy bez karty — kopia zapasowa i czyszczenie",
                                    "[INFO] Kopia zapasowa przed czyszczeniem: " + copies[0].string(),
                                    "[INFO] Usunięto 2 zdarzeń czasu pracy bez karty"}));
    EXPECT_EQ(column(db, "SELECT id FROM events ORDER BY id"), (Lines{"3", "4", "5", "6", "7"}));
    auto before = Database::open(copies[0]);
    ASSERT_TRUE(before.ok());
    // All seven rows are in the copy, including the two deleted afterwards.
    EXPECT_EQ(number(*before, "SELECT COUNT(*) FROM events"), 7);
}

// A run stopped in the second of its copy left that copy under the plain name: the next copy takes
// the next free number, and the repair goes on. With every name taken for the next seconds, the
// first numbered one of the second the copy is written in goes.
TEST(EventRepairs, ACopyWhoseNameAnEarlierRunTookTakesTheNextNumber) {
    TempDir dir;
    write_fixture(dir / "quorv.db", std::string(find_canonical_table("events")->create_sql) + R"(;
        INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) VALUES
            (NULL, '2024-01-01T08:00:00Z', 'RFID', 'Start', 'USB');
    )");
    const auto now = std::chrono::system_clock::now();
    std::set<std::string> taken;
    // The second in which the copy will be written is not known beforehand, so the names for the
    // next ten seconds are all taken. An opening that started later than that would find its plain
    // name free.
    for (int second = 0; second < 10; ++second) {
        const std::time_t t = std::chrono::system_clock::to_time_t(now + std::chrono::seconds(second));
        std::tm utc{};
        // The name is built from UTC, so the names prepared here match only if the copy uses UTC
        // as well.
        gmtime_r(&t, &utc);
        char name[64];
        std::strftime(name, sizeof name, "quorv_pre_dedup_%Y%m%d_%H%M%S", &utc);
        taken.insert(name);
        std::ofstream(dir / (std::string(name) + ".db")) << "taken";
    }
    LogCapture log;
    Database db = open_checked(dir / "quorv.db");
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM events"), 0);
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 3u);
    const std::string prefix = "[INFO] Kopia zapasowa przed czyszczeniem: " + (dir / "quorv_pre_dedup_").string();
    ASSERT_EQ(entries[1].rfind(prefix, 0), 0u) << entries[1];
    // The prefix ends with the 16 characters "quorv_pre_dedup_", which belong to the file name.
    // Stepping back by that length keeps the name whole and drops only the folder.
    const std::string name = entries[1].substr(prefix.size() - std::string("quorv_pre_dedup_").size());
    // Makes sure the name is long enough for cutting off its last five characters below.
    ASSERT_GT(name.size(), 22u);
    // Without "_2.db" the rest must be one of the names taken above, which shows that the number
    // was added to an occupied name.
    EXPECT_TRUE(taken.contains(name.substr(0, name.size() - 5))) << name;
    EXPECT_TRUE(name.ends_with("_2.db")) << name;
    auto copy = Database::open(dir / name);
    ASSERT_TRUE(copy.ok());
    // The placeholder files hold only the word "taken", so finding the event proves that a real
    // copy was written under the new name.
    EXPECT_EQ(number(*copy, "SELECT COUNT(*) FROM events"), 1);
}

// Without room for the copy nothing is deleted.
TEST(EventRepairs, NothingIsDeletedWhenTheSafetyCopyCannotBeWritten) {
    TempDir dir;
    quorv::test::FullDisk disk(dir / "full");
    // Mounting needs rights that an ordinary run may lack; the test is then skipped rather than
    // failed.
    if (!disk.mounted()) GTEST_SKIP() << "a file system can be mounted only with the right to";
    std::string schema;
    for (const auto& create : create_schema()) schema += create + ";\n";
    // Tables and indexes are already in their final form, so the opening has none of them to
    // create on the full disk and the safety copy is the step that fails.
    write_fixture(disk.folder() / "quorv.db", schema + create_event_indexes_batch() + R"(
        INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) VALUES
            (NULL, '2024-01-01T08:00:00Z', 'RFID', 'Start', 'USB');
    )");
    // The disk is filled only now, because the fixture itself needed room.
    ASSERT_TRUE(disk.fill());
    LogCapture log;
    Database db = open_checked(disk.folder() / "quorv.db");
    const auto entries = log.entries();
    // One entry for the event that was found and one for the failed copy; an entry about deleted
    // rows must not follow.
    ASSERT_EQ(entries.size(), 2u);
    // Only the start is compared, as the reason after the colon comes from the failed write.
    EXPECT_EQ(entries[1].rfind("[ERROR] Błąd kopii zapasowej przed czyszczeniem — przerywam czyszczenie: ", 0), 0u)
        << entries[1];
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM events"), 1);
}

}  // namespace
}  // namespace quorv::db
