/*
 * Exercises the queries that load workers, cards and events for display, and the repairs that go
 * with a reload. The fixture opens a database file in a temporary folder and fills it with raw
 * SQL; tests then compare the returned rows, the log and the tables. Loading events is not a pure
 * read: RFID rows without a marker are deleted from the database on the way. A reload goes in the
 * order migrate models, load events, clean up, and the cleanup shrinks both the loaded list and
 * the table.
 */
#include "db/snapshot_queries.h"

#include "db/open_database.h"
#include "db/reload_repairs.h"
#include "fixture.h"
#include "records/display_name.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace quorv::db {
namespace {

using quorv::test::LogCapture;
using quorv::test::TempDir;
using test::column;
using test::number;
using Lines = std::vector<std::string>;

// A database opened through the real opening code, then filled with the given rows.
class Snapshot : public ::testing::Test {
protected:
    // EXPECT is used because the ASSERT macros of GoogleTest only work in functions returning
    // void. The folder is a fixture member, so it outlives the Database a test body holds.
    Database open_with(const std::string& rows) {
        auto db = open_database(dir_ / "quorv.db");
        EXPECT_TRUE(db.ok());
        auto status = db->exec(rows);
        EXPECT_TRUE(status.ok()) << status.error().message;
        return std::move(db).value();
    }

    // Keeps the order of the list, so one comparison checks both which events came back and how
    // they are sorted.
    std::vector<std::int64_t> ids(const std::vector<Event>& events) {
        std::vector<std::int64_t> out;
        for (const auto& event : events) out.push_back(event.id);
        return out;
    }

    TempDir dir_;
};

TEST(DisplayName, NameOrderTable) {
    struct Case {
        const char* first;
        const char* last;
        std::uint32_t order;
        const char* shown;
    };
    // Order 0 puts the first name first; 1 and 7 both put the last name first. The joining space
    // is left out only when the last name is empty: "Jan" stays "Jan", but an empty first name
    // gives " Nowak" or "Nowak ". Names are not trimmed, so " Jan " keeps its spaces.
    const Case cases[] = {
        {"Jan", "Nowak", 0, "Jan Nowak"}, {"Jan", "Nowak", 1, "Nowak Jan"}, {"Jan", "Nowak", 7, "Nowak Jan"},
        {"Jan", "", 0, "Jan"},            {"Jan", "", 1, "Jan"},            {"", "Nowak", 0, " Nowak"},
        {"", "Nowak", 1, "Nowak "},       {" Jan ", "Nowak", 0, " Jan  Nowak"},
    };
    for (const auto& c : cases) EXPECT_EQ(display_name(c.first, c.last, c.order), c.shown);
}

TEST_F(Snapshot, WorkersNamesAndTagMap) {
    // Workers 1 and 3 share the name Jan Nowak, so grouping tags by name instead of id would mix
    // their cards. Card 5 has no worker and must not turn up under anyone.
    Database db = open_with(R"(
        INSERT INTO workers (id, first_name, last_name, position, department) VALUES
            (1, 'Jan', 'Nowak', 'Magazynier', NULL), (2, 'Ewa', 'Lis', NULL, 'Biuro'), (3, 'Jan', 'Nowak', 'Kierowca', '');
        INSERT INTO cards (id, token, worker_id) VALUES (1, '300', 1), (2, '100', 1), (3, '200', 1), (4, '400', 3), (5, '500', NULL);
    )");
    // Rows come in SQLite's order (no ORDER BY): compare by id and as sorted lists.
    auto workers = load_workers(db);
    ASSERT_TRUE(workers.ok()) << workers.error().message;
    ASSERT_EQ(workers->size(), 3u);
    std::map<std::int64_t, Worker> by_id;
    for (const auto& worker : *workers) by_id[worker.id] = worker;
    EXPECT_EQ(by_id[1].department, "");  // NULL reads as empty text
    std::vector<std::string> tags = by_id[1].temp_tags;
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (Lines{"100", "200", "300"}));
    // A worker without cards is still returned, with an empty tag list, and the NULL position
    // reads as empty text.
    EXPECT_TRUE(by_id[2] == (Worker{2, "Ewa", "Lis", "", "Biuro", {}}));
    EXPECT_EQ(by_id[3].temp_tags, (Lines{"400"}));

    auto sorted = [](Lines lines) {
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    // There is one line per worker, not per distinct name, so the shared name appears twice.
    EXPECT_EQ(sorted(list_names(db, 0).value()), (Lines{"Ewa Lis", "Jan Nowak", "Jan Nowak"}));
    EXPECT_EQ(sorted(list_names(db, 1).value()), (Lines{"Lis Ewa", "Nowak Jan", "Nowak Jan"}));
    auto map = list_tags(db).value();
    ASSERT_EQ(map.size(), 2u);  // Ewa has no tags; each Jan has his own
    EXPECT_EQ(sorted(map[1]), (Lines{"100", "200", "300"}));
    EXPECT_EQ(map[3], (Lines{"400"}));
}

TEST_F(Snapshot, NameQueriesLogFailuresAndFail) {
    Database db = open_with("DROP TABLE events; DROP TABLE cards; DROP TABLE workers;");
    LogCapture log;
    EXPECT_FALSE(list_names(db, 0).ok());
    EXPECT_FALSE(list_tags(db).ok());
    // The list_tags error names workers, which shows that this query reads that table as well as
    // the cards.
    EXPECT_EQ(log.entries(), (Lines{"[ERROR] Błąd przygotowania zapytania list_names: no such table: workers",
                                    "[ERROR] Błąd przygotowania zapytania list_tags: no such table: workers"}));
    // Called after the log comparison, so the test demands a failure here but says nothing about
    // logging.
    EXPECT_FALSE(load_workers(db).ok());
}

TEST_F(Snapshot, CardsHideBlankNumbersAndListUnassignedLast) {
    Database db = open_with(R"(
        INSERT INTO workers (id, first_name, last_name) VALUES (1, 'Zofia', 'Adamska'), (2, 'Adam', 'Zając'), (3, 'Bartek', 'Adamski');
        INSERT INTO cards (id, token, worker_id) VALUES
            (1, '000', NULL), (2, '0000000000', 1), (3, '   ', NULL), (4, '', NULL), (5, '9', 2), (6, '2', 1),
            (7, '1', 1), (8, '0000000001', NULL), (9, '3', 3);
    )");
    auto cards = load_cards(db);
    ASSERT_TRUE(cards.ok()) << cards.error().message;
    std::vector<std::string> order;
    for (const auto& card : *cards) order.push_back(card.token);
    // Cards go by the owner's last name and then by token: Adamska has 1 and 2, Adamski 3, Zając
    // 9. Sorting by first name would put 9 first. Tokens that are empty or made only of zeros or
    // spaces are hidden, even card 2, which has an owner. "0000000001" holds a digit other than
    // zero, so it stays, last because nobody owns it.
    EXPECT_EQ(order, (Lines{"1", "2", "3", "9", "0000000001"}));
    // Card 7 comes before card 6 although it was inserted later, since token "1" sorts before "2".
    EXPECT_EQ(cards->front(), (CardRow{7, "1", 1, "Zofia Adamska"}));
    EXPECT_EQ(cards->back(), (CardRow{8, "0000000001", std::nullopt, std::nullopt}));
}

TEST_F(Snapshot, EventsJoinTagWorkerAndRecorderWithFallbacks) {
    // Events 5 and 6 are RFID rows with an empty and a NULL marker, so loading removes them. Event
    // 3 has an empty marker too but is a PowerON row and stays. The other rows leave out a worker,
    // a recorder, an alias or a model in turn to reach each fallback.
    Database db = open_with(R"(
        INSERT INTO workers (id, first_name, last_name) VALUES (1, 'Jan', 'Nowak'), (2, 'Ola', '');
        INSERT INTO cards (id, token, worker_id) VALUES (1, '111', 1), (2, '222', NULL), (3, '333', 2);
        INSERT INTO devices (id, mac, alias, model_number, connection) VALUES
            (1, 'AA:BB', 'Hala', 513, 2), (2, 'CC:DD', '', 512, 3), (3, 'EE:FF', NULL, NULL, NULL);
        INSERT INTO events (id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES
            (1, 1, NULL, 1, '2024-03-01T08:00:00Z', 'RFID', 'Start', 'USB'),
            (2, 2, NULL, 2, '2024-03-02T08:00:00Z', 'RFID', 'NA', NULL),
            (3, NULL, NULL, NULL, '2024-03-03T08:00:00Z', 'PowerON', '', 'USB'),
            (4, 3, 2, 3, '2024-03-04T08:00:00Z', 'RFID', 'Stop', 'APP'),
            (5, 1, NULL, 1, '2024-03-05T08:00:00Z', 'RFID', '', 'USB'),
            (6, 1, NULL, 1, '2024-03-06T08:00:00Z', 'RFID', NULL, 'USB');
    )");
    LogCapture log;
    auto events = load_events(db);
    ASSERT_TRUE(events.ok()) << events.error().message;
    EXPECT_EQ(ids(*events), (std::vector<std::int64_t>{4, 3, 2, 1}));  // newest first, no marker dropped

    Event first;
    first.tagID = 1;
    first.id = 1;
    // The event's own worker_id is NULL; this 1 comes through card 1, which belongs to worker 1.
    first.workerID = 1;
    first.temp_workerName = "Jan Nowak";
    first.temp_tag = "111";
    first.temp_device_model = 513;
    first.temp_device_connection = 2;
    first.temp_device_alias = "Hala";
    first.eventType = "RFID";
    first.eventMarker = "Start";
    first.dateTime = "2024-03-01T08:00:00Z";
    first.eventSource = "USB";
    EXPECT_EQ((*events)[3], first);

    // Event 2 uses card 222, which has no owner, so the worker is absent and the name is empty.
    // Its NULL source reads as empty text.
    const Event& unassigned = (*events)[2];
    EXPECT_EQ(unassigned.workerID, std::nullopt);
    EXPECT_EQ(unassigned.temp_workerName, "");
    EXPECT_EQ(unassigned.temp_device_alias, "CC:DD");  // empty alias shows the MAC address
    EXPECT_EQ(unassigned.eventSource, "");

    // With no recorder at all, the model reads -1, the connection 0 and the alias is empty.
    const Event& power_on = (*events)[1];
    EXPECT_EQ(power_on.tagID, std::nullopt);
    EXPECT_EQ(power_on.temp_tag, "");
    EXPECT_EQ(power_on.temp_device_model, -1);
    EXPECT_EQ(power_on.temp_device_connection, 0);
    EXPECT_EQ(power_on.temp_device_alias, "");

    // The name keeps the joining space, "Ola ", where display_name would drop it, so the two are
    // not interchangeable for a worker without a last name. A NULL alias falls back to the MAC
    // address just as an empty one does, and a NULL model reads -1.
    const Event& no_last_name = (*events)[0];
    EXPECT_EQ(no_last_name.temp_workerName, "Ola ");
    EXPECT_EQ(no_last_name.temp_device_alias, "EE:FF");
    EXPECT_EQ(no_last_name.temp_device_model, -1);

    // Warnings follow the newest-first order of loading, so id 6 is reported before id 5.
    EXPECT_EQ(log.entries(),
              (Lines{"[WARN] Nieprawidłowe zdarzenie w bazie (id=6, typ=RFID, data=2024-03-06T08:00:00Z) — brak znacznika, usuwam z bazy",
                     "[WARN] Nieprawidłowe zdarzenie w bazie (id=5, typ=RFID, data=2024-03-05T08:00:00Z) — brak znacznika, usuwam z bazy"}));
    EXPECT_EQ(column(db, "SELECT id FROM events ORDER BY id"), (Lines{"1", "2", "3", "4"}));
}

TEST_F(Snapshot, ManyEventsWithoutMarkerLogFiftyWarningsAndOneSummary) {
    // The recursive query makes 120 rows without a marker, one second apart: row 75 gets 00:01:15.
    // The only good row is from 2023, so in newest-first order it comes after all of them and must
    // still be loaded once the warnings have stopped.
    Database db = open_with(R"(
        INSERT INTO cards (id, token) VALUES (1, '111');
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120)
        INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source)
            SELECT 1, printf('2024-01-01T00:%02d:%02dZ', i / 60, i % 60), 'RFID', '', 'USB' FROM n;
        INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source)
            VALUES (1, '2023-01-01T00:00:00Z', 'RFID', 'Start', 'USB');
    )");
    LogCapture log;
    auto events = load_events(db);
    ASSERT_TRUE(events.ok());
    EXPECT_EQ(events->size(), 1u);
    EXPECT_EQ(log.count("[WARN] Nieprawidłowe zdarzenie w bazie (id="), 50u);
    const auto entries = log.entries();
    // 50 single warnings and one summary make 51 entries for 120 bad rows.
    ASSERT_EQ(entries.size(), 51u);
    EXPECT_EQ(entries.back(),
              "[WARN] Więcej niż 50 nieprawidłowych zdarzeń w bazie — kolejne nie będą już zgłaszane na terminalu");
    // The limit applies to the log only: all 120 bad rows are deleted, not just the 50 reported.
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM events"), 1);
}

TEST_F(Snapshot, ReloadRepairsApplyTheModelRules) {
    // Recorders 3 and 4 start as 514 and 515 and are judged as 512 and 513 after the migration.
    // That removes event 5 ("Remote" on a 512) and event 6 ("NA" on a 513), as well as 2 and 4,
    // which break the rule directly. Events 8, 9 and 12 go for their blank tokens, the last one
    // although it is an APP row. Events 10 and 11 have no recorder, so either marker passes, and
    // 13 and 14 are not RFID.
    Database db = open_with(R"(
        INSERT INTO workers (id, first_name, last_name) VALUES (1, 'Jan', 'Nowak');
        INSERT INTO cards (id, token, worker_id) VALUES (1, '111', 1), (2, '0000000000', NULL), (3, '  ', NULL);
        INSERT INTO devices (id, mac, model_number) VALUES (1, 'M512', 512), (2, 'M513', 513), (3, 'M514', 514), (4, 'M515', 515);
        INSERT INTO events (id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES
            (1, 1, NULL, 1, '2024-01-01T08:01:00Z', 'RFID', 'NA', 'USB'),
            (2, 1, NULL, 1, '2024-01-01T08:02:00Z', 'RFID', 'Start', 'USB'),
            (3, 1, NULL, 2, '2024-01-01T08:03:00Z', 'RFID', 'Start', 'USB'),
            (4, 1, NULL, 2, '2024-01-01T08:04:00Z', 'RFID', 'NA', 'USB'),
            (5, 1, NULL, 3, '2024-01-01T08:05:00Z', 'RFID', 'Remote', 'USB'),
            (6, 1, NULL, 4, '2024-01-01T08:06:00Z', 'RFID', 'NA', 'USB'),
            (7, 1, NULL, 4, '2024-01-01T08:07:00Z', 'RFID', 'Break', 'USB'),
            (8, 2, NULL, 2, '2024-01-01T08:08:00Z', 'RFID', 'Start', 'USB'),
            (9, 3, NULL, 1, '2024-01-01T08:09:00Z', 'RFID', 'NA', 'USB'),
            (10, 1, 1, NULL, '2024-01-01T08:10:00Z', 'RFID', 'Start', 'APP'),
            (11, 1, 1, NULL, '2024-01-01T08:11:00Z', 'RFID', 'NA', 'APP'),
            (12, 2, 1, NULL, '2024-01-01T08:12:00Z', 'RFID', 'Stop', 'APP'),
            (13, NULL, NULL, 1, '2024-01-01T08:13:00Z', 'PowerON', 'Start', 'USB'),
            (14, NULL, NULL, 2, '2024-01-01T08:14:00Z', 'Date', 'NA', 'USB');
    )");
    LogCapture log;
    // Has to run before load_events, because each loaded event carries a copy of its recorder's
    // model.
    migrate_wifi_variant_model_numbers(db);
    EXPECT_EQ(column(db, "SELECT model_number FROM devices ORDER BY id"), (Lines{"512", "513", "512", "513"}));
    auto events = load_events(db);
    ASSERT_TRUE(events.ok());
    // Takes the loaded list and edits it in place, so the list and the table hold the same seven
    // ids afterwards.
    ASSERT_TRUE(cleanup_inconsistent_events(db, *events));
    EXPECT_EQ(ids(*events), (std::vector<std::int64_t>{14, 13, 11, 10, 7, 3, 1}));
    EXPECT_EQ(column(db, "SELECT id FROM events ORDER BY id"), (Lines{"1", "3", "7", "10", "11", "13", "14"}));
    EXPECT_EQ(log.entries(), (Lines{"[INFO] DB: migrate_wifi_variant_model_numbers: 1 urządzeń 514 -> 512",
                                    "[INFO] DB: migrate_wifi_variant_model_numbers: 1 urządzeń 515 -> 513",
                                    "[INFO] DB: cleanup_inconsistent_events checked 14 events, removed 7"}));

    // A second reload finds nothing to change and says nothing.
    log.clear();
    migrate_wifi_variant_model_numbers(db);
    auto again = load_events(db);
    ASSERT_TRUE(again.ok());
    ASSERT_TRUE(cleanup_inconsistent_events(db, *again));
    EXPECT_EQ(again->size(), 7u);
    // Seven events are checked again, but the cleanup writes its summary only when it removed
    // something.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Snapshot, CleanupDeletesMoreIdsThanOneStatementMayCarry) {
    // 40000 ids are more than the 32766 bound parameters SQLite allows in one statement by
    // default, so the deletion cannot put them all in a single list. The rows carry "Start" on a
    // 512 and must go; the one "NA" row fits and must survive. The generated times are only
    // distinct texts, not real clock times.
    Database db = open_with(R"(
        INSERT INTO cards (id, token) VALUES (1, '111');
        INSERT INTO devices (id, mac, model_number) VALUES (1, 'M512', 512);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)
        INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source)
            SELECT 1, 1, printf('2024-01-01T%08dZ', i), 'RFID', 'Start', 'USB' FROM n;
        INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source)
            VALUES (1, 1, '2025-01-01T00:00:00Z', 'RFID', 'NA', 'USB');
    )");
    LogCapture log;
    auto events = load_events(db);
    ASSERT_TRUE(events.ok());
    ASSERT_TRUE(cleanup_inconsistent_events(db, *events));
    EXPECT_EQ(events->size(), 1u);
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM events"), 1);
    EXPECT_TRUE(log.contains("DB: cleanup_inconsistent_events checked 40001 events, removed 40000"));
}

}  // namespace
}  // namespace quorv::db
