/*
 * Checks how recorders are stored in the `devices` table, at two levels. The table-driven tests
 * and the `DeviceRows` tests call the `db` functions on a connection of their own and compare the
 * raw columns. The `RecorderCommands` tests hand a list of commands to the worker through `run`,
 * then look at the database, the log and what the worker posted to the recording sink. Expected
 * rows are written as "model|connection" texts, which serve both to fill the table and to compare
 * with it.
 */
#include "db/device_rows.h"
#include "db/recorder_sql.h"
#include "db/waiting_recorders.h"
#include "worker_fixture.h"

namespace quorv::test {
namespace {

using namespace db::cmd;

// Stores the recorder `mac` as `stored`, "model|connection".
void store_recorder(db::Database& conn, const std::string& mac, const std::string& stored) {
    // Both halves are pasted into the SQL unquoted, so "513|NULL" stores a real NULL connection
    // and "NULL|2" a NULL model. The text must hold a bar: without one, `bar + 1` wraps to 0 and
    // the whole text would land in both columns.
    const auto bar = stored.find('|');
    // A failed ASSERT leaves this helper but not the test that called it, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(conn.exec("INSERT INTO devices (mac, model_number, connection) VALUES ('" + mac + "', " +
                          stored.substr(0, bar) + ", " + stored.substr(bar + 1) + ")")
                    .ok());
}
// A recorder's "model|connection", the MAC quoted after it.
const std::string kModelAndConnection =
    "SELECT model_number || '|' || COALESCE(connection, 'NULL') FROM devices WHERE mac = ";

struct UpsertCase {
    const char* name;
    const char* stored;  // "model|connection" of the existing row, or nullptr for none
    InsertMac report;
    const char* after;
    // Checked twice: against what `upsert_device` returns, and negated against what
    // `upsert_changes_nothing` foretells from the rows read before the write.
    bool changed;
};

class UpsertDevice : public WorkerFixture, public ::testing::WithParamInterface<UpsertCase> {};

// The recorder rows as the worker reads them tell beforehand whether the report changes anything.
TEST_P(UpsertDevice, FollowsTheReportedModelAndRaisesTheConnection) {
    const auto& c = GetParam();
    auto conn = connect();
    if (c.stored) {
        ASSERT_NO_FATAL_FAILURE(store_recorder(conn, "AA", c.stored));
    }
    auto rows = db::load_devices(conn);
    ASSERT_TRUE(rows.ok());
    // A null row stands for a recorder not stored yet. Otherwise the pointer leads into `rows`,
    // which must outlive it; the table holds at most the one row "AA", so the front row is the
    // right one.
    const db::DeviceRow* row = rows->rows.empty() ? nullptr : &rows->rows.front();
    // Asked before the upsert, since it judges the report against the row as it was. If the two
    // functions disagreed, a caller relying on this answer could skip a write that was needed.
    EXPECT_EQ(db::upsert_changes_nothing(row, c.report.model_number, c.report.connection), !c.changed);
    auto changed = db::upsert_device(conn, c.report.mac, c.report.model_number, c.report.connection);
    ASSERT_TRUE(changed.ok());
    EXPECT_EQ(*changed, c.changed);
    EXPECT_EQ(single(kModelAndConnection + "'AA'"), c.after);
}

// Model and connection are decided apart. A stored 513|2 that gets 512 over connection 3 ends as
// 513|3: the connection rises, the known model stays. The same 513|2 that gets 512 over connection
// 2 ends as 512|2. A reported model of 0 leaves the stored one alone, while a stored 0 or NULL is
// filled even over connection 3.
INSTANTIATE_TEST_SUITE_P(
    Table, UpsertDevice,
    ::testing::Values(UpsertCase{"NewWithNothingReported", nullptr, {"AA", 0, 0}, "0|0", true},
                      UpsertCase{"LaterReportSetsBoth", "0|0", {"AA", 513, 2}, "513|2", true},
                      UpsertCase{"LowerConnectionIsIgnored", "513|3", {"AA", 513, 1}, "513|3", false},
                      UpsertCase{"UsbAsStoredIsNoChange", "513|2", {"AA", 513, 2}, "513|2", false},
                      UpsertCase{"NetworkAsStoredIsNoChange", "513|3", {"AA", 513, 3}, "513|3", false},
                      UpsertCase{"NetworkOtherModelOfAKnownOneIsNoChange", "513|3", {"AA", 512, 3}, "513|3", false},
                      UpsertCase{"NothingReportedOfANullConnectionIsNoChange", "513|NULL", {"AA", 0, 0}, "513|NULL",
                                 false},
                      UpsertCase{"UsbChangesTheModel", "513|2", {"AA", 512, 2}, "512|2", true},
                      UpsertCase{"ZeroModelKeepsTheModel", "513|2", {"AA", 0, 0}, "513|2", false},
                      UpsertCase{"NullConnectionIsRaised", "513|NULL", {"AA", 513, 1}, "513|1", true},
                      UpsertCase{"NetworkNeverChangesAKnownModel", "513|2", {"AA", 512, 3}, "513|3", true},
                      UpsertCase{"NetworkVariantOfTheSameModelIsNoChange", "512|3", {"AA", 514, 3}, "512|3", false},
                      UpsertCase{"NetworkSetsAMissingModel", "0|0", {"AA", 514, 3}, "514|3", true},
                      UpsertCase{"UsbSetsAModelStoredAsNull", "NULL|2", {"AA", 513, 2}, "513|2", true},
                      UpsertCase{"NetworkSetsAModelStoredAsNull", "NULL|3", {"AA", 514, 3}, "514|3", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct WaitingCase {
    const char* name;
    const char* stored;  // "model|connection" of the existing row, or nullptr for none
    // In the order they arrive; the order matters to which model wins.
    std::vector<InsertMac> reports;
    const char* after;
};

class WaitingRecorder : public WorkerFixture, public ::testing::WithParamInterface<WaitingCase> {};

// A recorder's reports the held file refused, kept as one, are written as the reports one after
// another would have written them.
TEST_P(WaitingRecorder, ItsMergedReportsAreWrittenAsTheReportsInTurn) {
    const auto& c = GetParam();
    auto conn = connect();
    // Two recorders start from the same state: AA receives the merged report, BB the single
    // reports one by one. Both must end the same.
    for (const char* mac : {"AA", "BB"}) {
        if (c.stored) {
            ASSERT_NO_FATAL_FAILURE(store_recorder(conn, mac, c.stored));
        }
    }
    db::WaitingRecorders waiting;
    for (const InsertMac& report : c.reports) {
        waiting.keep(report);
        // The report's own MAC is passed over here, so that BB takes what was reported for AA.
        ASSERT_TRUE(db::upsert_device(conn, "BB", report.model_number, report.connection).ok());
    }
    // All reports of a case carry the MAC "AA", so they must have merged into one entry before it
    // is written.
    ASSERT_EQ(waiting.recorders().size(), 1u);
    ASSERT_TRUE(db::store_waiting_recorder(conn, waiting.recorders().front()).ok());
    EXPECT_EQ(single(kModelAndConnection + "'AA'"), c.after);
    EXPECT_EQ(single(kModelAndConnection + "'BB'"), c.after) << "the reports in turn";
}

// In TheNewestUsbModel, 512|1 gets 512 over 2, 513 over 2, then model 0 over 1. The last names no
// model and has a lower connection, so the result is 513|2. AUsbModelOverAStoredPeersRow shows
// that the merge cannot keep just the highest connection with its own model: 513 came over 2, yet
// it must replace the stored 512 while the connection stays 3.
INSTANTIATE_TEST_SUITE_P(
    Table, WaitingRecorder,
    ::testing::Values(
        WaitingCase{"APeerAfterUsbKeepsTheUsbModel", nullptr, {{"AA", 513, 2}, {"AA", 512, 3}}, "513|3"},
        WaitingCase{"UsbAfterAPeerTakesTheUsbModel", nullptr, {{"AA", 512, 3}, {"AA", 513, 2}}, "513|3"},
        WaitingCase{"TheNewestUsbModel", "512|1", {{"AA", 512, 2}, {"AA", 513, 2}, {"AA", 0, 1}}, "513|2"},
        WaitingCase{"APeerSetsAMissingModel", "0|2", {{"AA", 0, 1}, {"AA", 513, 3}}, "513|3"},
        WaitingCase{"APeerNeverChangesAStoredModel", "512|2", {{"AA", 513, 3}, {"AA", 0, 2}}, "512|3"},
        WaitingCase{"AUsbModelOverAStoredPeersRow", "512|3", {{"AA", 513, 2}, {"AA", 0, 3}}, "513|3"}),
    [](const auto& info) { return std::string(info.param.name); });

using RecorderCommands = WorkerFixture;

TEST_F(RecorderCommands, InsertMacPostsTheRowsOnlyWhenSomethingChanged) {
    // The second AA report equals the first, so it must cause neither a log line nor a post.
    ASSERT_TRUE(run({InsertMac{"AA", 513, 2}, InsertMac{"AA", 513, 2}, InsertMac{"BB", 514, 3}}).ok());
    EXPECT_TRUE(log_.contains("[INFO] Wykryto urządzenie: AA"));
    EXPECT_EQ(log_.count("Wykryto urządzenie: AA"), 1u);
    const auto posts = sink->posts();
    EXPECT_EQ(std::count(posts.begin(), posts.end(), "devices"), 3);  // start, AA, BB
    // The network variant number reads back as its base model after the reload.
    EXPECT_EQ(sink->last_devices(), (std::vector<db::DeviceRow>{{"BB", "", 514, 3}, {"AA", "", 513, 2}}));
    // The column holds 512 although the row posted for BB carries 514, so the two are checked
    // separately.
    EXPECT_EQ(single("SELECT model_number FROM devices WHERE mac = 'BB'"), "512");
}

TEST_F(RecorderCommands, UpdateAliasStoresItAndPostsTheRowsEvenForAnUnknownRecorder) {
    seed("INSERT INTO devices (mac, model_number, connection) VALUES ('AA', 513, 2)");
    // The first command has save number 3 and the in-recorder flag, both of which return in the
    // answer. The second leaves them at their defaults and names a recorder with no row.
    ASSERT_TRUE(run({UpdateAlias{"AA", "Hala", 3, true}, UpdateAlias{"ZZ", "Nic"}}).ok());
    EXPECT_EQ(column("SELECT mac, alias FROM devices"), std::vector<std::string>{"AA|Hala"});
    EXPECT_EQ(sink->answers(), std::vector<std::string>{"alias_stored:#3 AA in recorder stored"})
        << "only the popup's save is answered, naming its save and recorder";
    const auto posts = sink->posts();
    // One post at the start and one for each alias command, including the one for ZZ that matched
    // no row.
    EXPECT_EQ(std::count(posts.begin(), posts.end(), "devices"), 3);
    EXPECT_EQ(sink->last_devices(), (std::vector<db::DeviceRow>{{"AA", "Hala", 513, 2}}));
}

TEST_F(RecorderCommands, DeleteDeviceRemovesTheRecorderAndItsEvents) {
    // Both events belong to the same card, so the recorder alone decides which of them goes.
    seed("INSERT INTO devices (id, mac, model_number, connection) VALUES (1, 'AA', 513, 2), (2, 'BB', 513, 2);"
         "INSERT INTO cards (id, token) VALUES (1, 'T1');"
         "INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES "
         "(1, 1, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'USB'), (1, 2, '2026-01-05T09:00:00Z', 'RFID', 'Stop', "
         "'USB')");
    // Deleting the unknown "NONE" must not fail the run or touch BB.
    ASSERT_TRUE(run({DeleteDevice{"AA"}, DeleteDevice{"NONE"}}).ok());
    EXPECT_TRUE(log_.contains("[INFO] try remove device AA"));
    EXPECT_EQ(column("SELECT device_id FROM events"), std::vector<std::string>{"2"});
    EXPECT_EQ(sink->last_devices(), (std::vector<db::DeviceRow>{{"BB", "", 513, 2}}));
    EXPECT_EQ(sink->last_snapshot().events->size(), 1u);
}

// A report is written unless the rows the worker read since its own last change, or another
// program's, show it stored as it is.
TEST_F(RecorderCommands, ARecorderFoundAgainIsWrittenOnceItsRowIsGoneOrChanged) {
    seed("INSERT INTO devices (mac, alias, model_number, connection) VALUES ('AA', 'Hala', 513, 2), "
         "('BB', 'Biuro', 513, 3)");
    // The sink calls this on the worker's thread after releasing its lock, so the edit is finished
    // before the worker goes on to its next command. BB is deleted first, so the UPDATE without a
    // WHERE reaches AA alone.
    sink->on_post = [this](const std::string& kind) {
        if (kind == "database_counts") seed("DELETE FROM devices WHERE mac = 'BB'; UPDATE devices SET alias = 'Inna'");
    };
    // The later commands repeat values the worker has already seen stored, so comparing them with
    // outdated rows would wrongly skip the writes.
    ASSERT_TRUE(run({DeleteDevice{"AA"}, InsertMac{"AA", 513, 2}, UpdateAlias{"AA", "Hala"},
                     RefreshModels{},  // another program then deletes BB and renames AA
                     InsertMac{"BB", 513, 3}, UpdateAlias{"AA", "Hala"}})
                    .ok());
    // BB's empty alias proves that its row was inserted anew: the deleted one was called "Biuro".
    EXPECT_EQ(column("SELECT mac || '|' || IFNULL(alias, '') FROM devices ORDER BY mac"),
              (std::vector<std::string>{"AA|Hala", "BB|"}));
    EXPECT_EQ(sink->last_devices(), (std::vector<db::DeviceRow>{{"BB", "", 513, 3}, {"AA", "Hala", 513, 2}}));
}

TEST_F(RecorderCommands, AFailedRecorderPostIsAnErrorOnlyAfterAliasAndDelete) {
    sink->failing = {"devices"};
    // The refused posts do not end the run. Of the three commands, the alias and the deletion log
    // an error each, while the found recorder logs none.
    ASSERT_TRUE(run({InsertMac{"AA", 513, 2}, UpdateAlias{"AA", "X"}, DeleteDevice{"AA"}}).ok());
    EXPECT_EQ(log_.count("Błąd obsługi komunikatu bazy danych"), 2u);
}

using DeviceRows = WorkerFixture;

TEST_F(DeviceRows, LoadDevicesReadsNewestFirstWithNullAliasAndConnectionAsEmpty) {
    seed("INSERT INTO devices (mac, alias, model_number, connection) VALUES ('AA', NULL, 512, NULL), "
         "('BB', '', 513, 3)");
    auto conn = connect();
    auto rows = db::load_devices(conn);
    ASSERT_TRUE(rows.ok());
    // BB was inserted last and comes first. AA's NULL connection reads as 0.
    EXPECT_EQ(rows->rows, (std::vector<db::DeviceRow>{{"BB", "", 513, 3}, {"AA", "", 512, 0}}));
    EXPECT_FALSE(rows->stopped);
}

TEST_F(DeviceRows, ANullModelNumberReadsAsUnknownAndOnlyANullMacFailsTheRead) {
    seed("INSERT INTO devices (mac, model_number) VALUES ('AA', 512), ('BB', NULL)");
    auto conn = connect();
    auto rows = db::load_devices(conn);
    ASSERT_TRUE(rows.ok()) << rows.error().message;
    EXPECT_EQ(rows->rows, (std::vector<db::DeviceRow>{{"BB", "", 0, 0}, {"AA", "", 512, 0}}));
    EXPECT_EQ(log_.count("[WARN] Urządzenie BB nie ma w bazie numeru modelu — model nieznany (0)"), 1u);

    // The schema forbids a NULL MAC: a table that holds one is damaged.
    ASSERT_TRUE(conn.exec("DROP TABLE devices; CREATE TABLE devices (id INTEGER PRIMARY KEY, mac TEXT, alias TEXT, "
                          "server_auth TEXT, model_number INTEGER, connection INTEGER);"
                          "INSERT INTO devices (mac, model_number) VALUES (NULL, 513)")
                    .ok());
    EXPECT_FALSE(db::load_devices(conn).ok());
}

TEST_F(DeviceRows, SaveDeviceUpdatesKnownMacsAndInsertsNewOnesUntilTheFirstError) {
    seed("INSERT INTO devices (mac, alias, server_auth, model_number, connection) VALUES ('AA', 'old', 'k', 512, 1)");
    auto conn = connect();
    // AA has the key 'k' stored but none in its record, so the comparison below also requires that
    // a missing value clears the stored one instead of keeping it.
    const std::vector<db::DeviceRecord> records{
        {"AA", "Hala", std::nullopt, 513, 3}, {"BB", std::nullopt, "s", 512, 2}};
    ASSERT_TRUE(db::save_device(conn, records).ok());
    auto read = db::list_devices_full(conn);
    ASSERT_TRUE(read.ok());
    // The full list comes oldest first, unlike `load_devices`, so it can be compared with the
    // records in the order saved.
    EXPECT_EQ(*read, records);

    // The trigger makes the insert of DD fail in the middle of the batch, with one record before
    // it and one after.
    ASSERT_TRUE(conn.exec("CREATE TRIGGER refuse BEFORE INSERT ON devices WHEN NEW.mac = 'DD' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .ok());
    const std::vector<db::DeviceRecord> more{
        {"CC", std::nullopt, std::nullopt, 512, 1}, {"DD", std::nullopt, std::nullopt, 512, 1},
        {"EE", std::nullopt, std::nullopt, 512, 1}};
    EXPECT_FALSE(db::save_device(conn, more).ok());
    // CC stays although the call failed, so a batch is not undone as a whole; EE, after the error,
    // is not stored.
    EXPECT_EQ(column("SELECT mac FROM devices ORDER BY id"), (std::vector<std::string>{"AA", "BB", "CC"}));
}

}  // namespace
}  // namespace quorv::test
