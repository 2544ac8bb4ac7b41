/*
 * Runs RegisterEvents commands through the worker fixture and checks what they leave in devices,
 * cards and events, what they log and what the sink is told. Tests seed rows or triggers with
 * plain SQL, run the commands, then read the tables back as text with columns joined by "|". A
 * download that cannot be stored still lets run succeed, so its failure shows in the log and in an
 * events_not_stored answer. The table of models at the centre fixes which rows a recorder's model
 * lets in.
 */
#include "db/fetched_events.h"
#include "worker_fixture.h"

namespace quorv::test {
namespace {

using namespace db::cmd;

TEST(RecorderKey, DropsOnlyATrailingHyphenAndDigits) {
    // A suffix is cut only if it is a hyphen and at least one digit running to the end. "AA-BB-12"
    // loses "-12" but keeps its earlier hyphen, "AA:BB:CC-" has no digit to cut, and "-7" leaves
    // an empty key.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"AA:BB:CC-2", "AA:BB:CC"}, {"AA:BB:CC-x2", "AA:BB:CC-x2"}, {"AA:BB:CC-", "AA:BB:CC-"},
        {"AA:BB:CC", "AA:BB:CC"},   {"AA-BB-12", "AA-BB"},          {"-7", ""},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(db::recorder_key(name), key) << name;
}

// The type is fixed to "RFID" and comes third, between marker and token. Rows of another type,
// such as PowerON, are written out in braces in the same order: time, marker, type, token.
FetchedEvent rfid(const std::string& at, const std::string& marker, const std::string& token) {
    return {at, marker, "RFID", token};
}

using RegisterEventsTest = WorkerFixture;

TEST_F(RegisterEventsTest, RegisteringTheSameDownloadTwiceGivesOnlyDuplicates) {
    // The seeded key is 'AA' while the first command names "AA-2". Both must come down to device
    // 1, or the second run would find no duplicates.
    seed("INSERT INTO devices (mac, model_number, connection) VALUES ('AA', 513, 2)");
    const std::vector<FetchedEvent> rows{rfid("2026-01-05T08:00:00Z", "Start", "T1"),
                                             rfid("2026-01-05T16:00:00Z", "Stop", "T1"),
                                             {"2026-01-05T07:00:00Z", "", "PowerON", ""}};
    ASSERT_TRUE(run({RegisterEvents{513, rows, "AA-2"}, RegisterEvents{513, rows, "AA"}}).ok());
    EXPECT_TRUE(log_.contains("[INFO] DB: Registering 3 events device name AA-2 model 513"));
    EXPECT_TRUE(log_.contains("[INFO] DB: Inserted 3 events (0 duplicates, 0 inconsistent)"));
    EXPECT_TRUE(log_.contains("[INFO] DB: Inserted 0 events (3 duplicates, 0 inconsistent)"));
    // Rows get their ids in the order received, not by time: PowerON at 07:00 is the earliest but
    // comes last. It has no token, so its card_id stays NULL, while both T1 rows share card 1.
    EXPECT_EQ(column("SELECT occurred_at, event_type, event_source, device_id, card_id FROM events ORDER BY id"),
              (std::vector<std::string>{"2026-01-05T08:00:00Z|RFID|USB|1|1", "2026-01-05T16:00:00Z|RFID|USB|1|1",
                                        "2026-01-05T07:00:00Z|PowerON|USB|1|NULL"}));
    EXPECT_EQ(column("SELECT token, worker_id FROM cards"), std::vector<std::string>{"T1|NULL"});
    // Duplicates count as registered. The second run inserts 0 rows and still answers 3, the
    // number received.
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"events_registered:3", "events_registered:3"}));
}

TEST_F(RegisterEventsTest, TheStoredSnapshotIsPostedBeforeTheCountAndTheCountIsEveryRowReceived) {
    // For model 512 the row with the empty marker is left out and the "NA" row is stored, so the
    // answer says 2 while the snapshot holds 1 event.
    ASSERT_TRUE(run({RegisterEvents{512, {rfid("2026-01-05T08:00:00Z", "", "T1"), rfid("2026-01-05T09:00:00Z",
                                                                                         "NA", "T1")},
                                    "BB"}})
                    .ok());
    const auto posts = sink->posts();
    // Guards the iterator arithmetic below, which steps back three posts from the end. Only the
    // tail is compared, so earlier posts may change freely.
    ASSERT_GE(posts.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(posts.end() - 3, posts.end()),
              (std::vector<std::string>{"snapshot", "events_registered:2", "snapshot"}));
    // The last snapshot comes after the answer. The one before it must already hold the stored
    // row, so whoever gets the count can find the data.
    EXPECT_EQ(sink->snapshots()[sink->snapshots().size() - 2].events->size(), 1u);
}

struct ModelCase {
    const char* name;
    int stored_model;  // 0: the recorder has no row
    std::vector<FetchedEvent> rows;
    std::vector<std::string> stored;  // event_marker|card token of the stored rows
    // Text expected right after "Inserted " in the log, for example "1 events (0 duplicates, 1
    // inconsistent)".
    const char* counts;
};

class RecorderModels : public WorkerFixture, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(RecorderModels, SkipRowsThatDoNotFitTheModel) {
    const auto& c = GetParam();
    if (c.stored_model)
        seed("INSERT INTO devices (mac, model_number, connection) VALUES ('AA', " + std::to_string(c.stored_model) +
             ", 2)");
    // The command carries model 0, so the result rests on the model_number seeded for 'AA', or on
    // no model at all when stored_model is 0.
    ASSERT_TRUE(run({RegisterEvents{0, c.rows, "AA"}}).ok());
    // The LEFT JOIN keeps events without a card, which show as "-"; an inner join would hide them
    // and the Date row would seem lost.
    EXPECT_EQ(column("SELECT e.event_marker, COALESCE(c.token, '-') FROM events e LEFT JOIN cards c ON "
                     "e.card_id = c.id ORDER BY e.id"),
              c.stored);
    EXPECT_TRUE(log_.contains(std::string("[INFO] DB: Inserted ") + c.counts)) << c.counts;
}

// Among RFID rows, 512 keeps "NA" and drops "Start", and 513 does the reverse. Tokens that are
// empty or hold only zeros and spaces are dropped even with a fitting marker, and no card is made
// for them. The Date row keeps its "NA" on a 513 because the marker rule is for RFID rows. Without
// a known model both markers pass, and only the empty one is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, RecorderModels,
    ::testing::Values(
        ModelCase{"Model512",
                  512,
                  {rfid("2026-01-05T08:00:00Z", "Start", "T1"), rfid("2026-01-05T08:00:01Z", "NA", "T1")},
                  {"NA|T1"},
                  "1 events (0 duplicates, 1 inconsistent)"},
        ModelCase{"Model513",
                  513,
                  {rfid("2026-01-05T08:00:00Z", "NA", "T1"), rfid("2026-01-05T08:00:01Z", "Start", "T1")},
                  {"Start|T1"},
                  "1 events (0 duplicates, 1 inconsistent)"},
        ModelCase{"BlankTagsCreateNoTag",
                  513,
                  {rfid("2026-01-05T08:00:00Z", "Start", "0000000000"), rfid("2026-01-05T08:00:01Z", "Start", " 00 "),
                   rfid("2026-01-05T08:00:02Z", "Start", ""), {"2026-01-05T08:00:03Z", "NA", "Date", ""}},
                  {"NA|-"},
                  "1 events (0 duplicates, 3 inconsistent)"},
        ModelCase{"UnknownRecorderOnlyTestsMarkerAndTag",
                  0,
                  {rfid("2026-01-05T08:00:00Z", "Start", "T1"), rfid("2026-01-05T08:00:01Z", "NA", "T2"),
                   rfid("2026-01-05T08:00:02Z", "", "T3")},
                  {"Start|T1", "NA|T2"},
                  "2 events (0 duplicates, 1 inconsistent)"},
        ModelCase{"EmptyDownload", 513, {}, {}, "0 events (0 duplicates, 0 inconsistent)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program deleted the recorder's row while it stayed plugged in: the download makes the
// row again as the link knows the recorder (model, connection, alias) and stores its events under
// it, so that its recorder type and the reports show them; the rows are posted for its card.
TEST_F(RegisterEventsTest, ARecorderWhoseRowIsGoneGetsItAgainFromItsLinkAndItsEventsGoUnderIt) {
    const std::vector<FetchedEvent> rows{rfid("2026-01-05T08:00:00Z", "Start", "T1"),
                                         rfid("2026-01-05T16:00:00Z", "NA", "T1")};
    // The braces after the name hold what the link knows: model 513, connection 2 and the alias.
    // No device is seeded, so these values are the only source for the new row.
    ASSERT_TRUE(run({RegisterEvents{513, rows, "24:0A:C4:12:34:56", {513, 2, "Hala A"}}}).ok());
    EXPECT_EQ(column("SELECT mac, model_number, connection, alias FROM devices"),
              std::vector<std::string>{"24:0A:C4:12:34:56|513|2|Hala A"});
    EXPECT_EQ(column("SELECT e.event_marker, d.mac FROM events e JOIN devices d ON d.id = e.device_id"),
              std::vector<std::string>{"Start|24:0A:C4:12:34:56"})
        << "the K513's NA is left out by its model";
    EXPECT_TRUE(log_.contains("[INFO] Wykryto urządzenie: 24:0A:C4:12:34:56"));
    EXPECT_EQ(sink->last_devices(), (std::vector<db::DeviceRow>{{"24:0A:C4:12:34:56", "Hala A", 513, 2}}));
    // The answer counts both rows received, although the "NA" row was not stored.
    EXPECT_EQ(sink->answers(), std::vector<std::string>{"events_registered:2"});
}

// A recorder row the file refuses stores none of the download, which is told as not stored.
TEST_F(RegisterEventsTest, ARecorderRowTheFileRefusesStoresNoneOfItsEvents) {
    seed("CREATE TRIGGER refuse BEFORE INSERT ON devices BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The link data makes the command insert the recorder's row first, which fires the trigger.
    // The text given to RAISE comes back as the reason in the log and in the answer.
    ASSERT_TRUE(run({RegisterEvents{513, {rfid("2026-01-05T08:00:00Z", "Start", "T1")}, "AA", {513, 2}}}).ok());
    EXPECT_TRUE(log_.contains("[ERROR] Błąd dodawania urządzenia do bazy: refused"));
    EXPECT_EQ(single("SELECT COUNT(*) FROM events"), "0");
    EXPECT_EQ(single("SELECT COUNT(*) FROM cards"), "0");
    // The parts are the recorder's key, rows stored out of rows received, and the reason.
    EXPECT_EQ(sink->answers(), std::vector<std::string>{"events_not_stored:AA|0/1|refused"});
}

TEST_F(RegisterEventsTest, AFailedRowIsReportedAsNotStoredWhileTheOtherRowsAreKept) {
    // The trigger refuses a single time, so the 08:00 row goes in and the 09:00 row fails within
    // the same download.
    seed("CREATE TRIGGER refuse BEFORE INSERT ON events WHEN NEW.occurred_at = '2026-01-05T09:00:00Z' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ASSERT_TRUE(run({RegisterEvents{513,
                                    {rfid("2026-01-05T08:00:00Z", "Start", "T1"),
                                     rfid("2026-01-05T09:00:00Z", "Stop", "T1")},
                                    "AA"}})
                    .ok());
    EXPECT_TRUE(log_.contains(
        "[ERROR] Błąd wstawiania zdarzenia USB (datetime=2026-01-05T09:00:00Z, rfid=T1): refused"));
    EXPECT_EQ(column("SELECT occurred_at FROM events"), std::vector<std::string>{"2026-01-05T08:00:00Z"});
    // One bad row does not roll back the good one: "1/2" means one of two rows was stored.
    EXPECT_EQ(sink->answers(), std::vector<std::string>{"events_not_stored:AA|1/2|refused"});
}

TEST_F(RegisterEventsTest, AFailedCommitStoresNothingAndIsReportedAsNotStored) {
    // A deferred foreign key that the trigger breaks makes COMMIT fail.
    seed("CREATE TABLE parent (id INTEGER PRIMARY KEY);"
         "CREATE TABLE child (parent_id INTEGER REFERENCES parent (id) DEFERRABLE INITIALLY DEFERRED);"
         "CREATE TRIGGER orphan AFTER INSERT ON events BEGIN INSERT INTO child VALUES (99); END");
    // The event's own insert succeeds, because SQLite checks the orphan child 99 only at COMMIT.
    // The card and the event written before that point must both vanish, hence 0/1. The test
    // depends on foreign keys being enforced on the worker's connection.
    ASSERT_TRUE(run({RegisterEvents{513, {rfid("2026-01-05T08:00:00Z", "Start", "T1")}, "AA"}}).ok());
    EXPECT_TRUE(log_.contains("[ERROR] Błąd zatwierdzenia transakcji: FOREIGN KEY constraint failed"));
    EXPECT_EQ(single("SELECT COUNT(*) FROM events"), "0");
    EXPECT_EQ(single("SELECT COUNT(*) FROM cards"), "0");
    EXPECT_EQ(sink->answers(), std::vector<std::string>{"events_not_stored:AA|0/1|FOREIGN KEY constraint failed"});
}

}  // namespace
}  // namespace quorv::test
