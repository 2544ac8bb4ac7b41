/*
 * Runs database commands through the worker fixture and compares the stored rows, the log and the
 * snapshot given to the sink. Each test seeds rows, passes commands to run and reads the result
 * back with column or single. The parameterised table covers how deleting and editing treat each
 * event source; the tests after it cover adding, refused commands and chains of commands. Since
 * run reports ok even when a command is refused, refusals show only in the log and the rows.
 */
#include "worker_fixture.h"

namespace quorv::test {
namespace {

using namespace db::cmd;

// A worker with tag T1, a model-513 recorder and, per case, the events below.
constexpr const char* kBase =
    "INSERT INTO workers (id, first_name, last_name, position, department) VALUES (1, 'Anna', 'Lis', '', '');"
    "INSERT INTO cards (id, token, worker_id) VALUES (1, 'T1', 1);"
    "INSERT INTO devices (id, mac, model_number, connection) VALUES (1, 'AA', 513, 2);";

// The last digit of the id becomes the second, so id 2 gives 08:00:02Z and ids 1 to 9 never
// collide in time. The link goes in unquoted, so "NULL" is SQL NULL and "1" a number.
std::string event_row(int id, const std::string& source, const std::string& based_on = "NULL",
                      const std::string& marker = "Start") {
    return "INSERT INTO events (id, card_id, device_id, occurred_at, event_type, event_marker, event_source, "
           "based_on_event_id) VALUES (" +
           std::to_string(id) + ", 1, 1, '2026-01-05T08:00:0" + std::to_string(id % 10) + "Z', 'RFID', '" + marker +
           "', '" + source + "', " + based_on + ");";
}

struct SourceCase {
    // Becomes part of the test's name, so it must be unique in the table and valid in a GoogleTest
    // name.
    const char* name;
    // Runs after kBase, whose card 1 and device 1 the rows refer to.
    std::string events;
    db::DbCommand command;
    std::vector<std::string> rows;  // id|event_source|based_on_event_id after the command
};

// The time 09:00:00 lies outside those event_row produces, so the replacement cannot clash with a
// seeded row.
EditEvent kEdit(std::int64_t id) {
    return EditEvent{id, 1, "T1", "RFID", "2026-01-05T09:00:00Z", "Stop"};
}

class ManualEventSources : public WorkerFixture, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(ManualEventSources, FollowTheSourceRules) {
    const auto& c = GetParam();
    seed(std::string(kBase) + c.events);
    ASSERT_TRUE(run({c.command}).ok());
    EXPECT_EQ(column("SELECT id, event_source, based_on_event_id FROM events ORDER BY id"), c.rows);
    // The counts agree only if each error line is a "DB worker error" line; another kind of error
    // fails the case.
    EXPECT_EQ(log_.count("[ERROR]"), log_.count("[ERROR] DB worker error: "));
}

// A USB event is marked DELETED and can come back, an APP event is removed, and another source is
// left as it is. An edit adds a new APP row, linked to the USB row it replaces. Editing
// replacement 2 of event 1 removes row 2 and adds row 3 with the link to 1, so the original can be
// restored later.
INSTANTIATE_TEST_SUITE_P(
    Table, ManualEventSources,
    ::testing::Values(
        SourceCase{"DeleteUsbMarksDeleted", event_row(1, "USB"), DeleteEvent{1}, {"1|DELETED|NULL"}},
        SourceCase{"DeleteDeletedRestores", event_row(1, "DELETED"), DeleteEvent{1}, {"1|USB|NULL"}},
        SourceCase{"DeleteReplacementRestoresTheOriginal", event_row(1, "DELETED") + event_row(2, "APP", "1", "Stop"),
                   DeleteEvent{2}, {"1|USB|NULL"}},
        SourceCase{"DeleteAppIsGone", event_row(1, "APP"), DeleteEvent{1}, {}},
        SourceCase{"DeleteOtherSourceKeepsIt", event_row(1, "XYZ"), DeleteEvent{1}, {"1|XYZ|NULL"}},
        SourceCase{"DeleteUnknownIdChangesNothing", event_row(1, "USB"), DeleteEvent{-1}, {"1|USB|NULL"}},
        SourceCase{"EditUsbAddsLinkedReplacement", event_row(1, "USB"), kEdit(1), {"1|DELETED|NULL", "2|APP|1"}},
        SourceCase{"EditDeletedAddsUnlinkedEvent", event_row(1, "DELETED"), kEdit(1),
                   {"1|DELETED|NULL", "2|APP|NULL"}},
        SourceCase{"EditReplacementHandsItsLinkOn", event_row(1, "DELETED") + event_row(2, "APP", "1", "Break"),
                   kEdit(2), {"1|DELETED|NULL", "3|APP|1"}},
        SourceCase{"EditAppReplacesIt", event_row(1, "APP"), kEdit(1), {"2|APP|NULL"}},
        SourceCase{"EditOtherSourceKeepsIt", event_row(1, "XYZ"), kEdit(1), {"1|XYZ|NULL", "2|APP|NULL"}},
        SourceCase{"EditUnknownIdOnlyAdds", event_row(1, "USB"), kEdit(-1), {"1|USB|NULL", "2|APP|NULL"}}),
    [](const auto& info) { return std::string(info.param.name); });

using ManualEvents = WorkerFixture;

TEST_F(ManualEvents, AddEventStoresAnAppEventWithWorkerAndTag) {
    seed(kBase);
    ASSERT_TRUE(run({AddEvent{"Start", 1, "Anna Lis", "T1", "RFID", "2026-01-05T08:00:00Z"}}).ok());
    EXPECT_EQ(column("SELECT card_id, worker_id, device_id, occurred_at, event_marker, event_source, "
                     "based_on_event_id FROM events"),
              std::vector<std::string>{"1|1|NULL|2026-01-05T08:00:00Z|Start|APP|NULL"});
    EXPECT_TRUE(log_.contains("[INFO] DB: Adding event: \"T1\" \"Anna Lis\" RFID at 2026-01-05T08:00:00Z"));
    // The sink must have received the new event too, not only the table.
    ASSERT_EQ(sink->last_snapshot().events->size(), 1u);
    EXPECT_EQ(sink->last_snapshot().events->at(0).eventSource, "APP");
}

TEST_F(ManualEvents, AddEventOfAnExistingEventIsRefusedAndLogged) {
    // Row 1 has the same card, second, type and marker as the event added below. Being marked
    // DELETED does not free that combination.
    seed(std::string(kBase) + event_row(1, "DELETED"));
    ASSERT_TRUE(run({AddEvent{"Start", 1, "Anna Lis", "T1", "RFID", "2026-01-05T08:00:01Z"}}).ok());
    EXPECT_TRUE(log_.contains("[ERROR] Błąd dodawania zdarzenia: UNIQUE constraint failed"));
    EXPECT_EQ(single("SELECT COUNT(*) FROM events"), "1");
}

TEST_F(ManualEvents, AddEventWithoutKnownTagIsRemovedAgainByTheCleanup) {
    seed(kBase);
    // With no worker and an empty tag the event gets no card, and the same run removes it again.
    ASSERT_TRUE(run({AddEvent{"Start", std::nullopt, "", "", "RFID", "2026-01-05T08:00:00Z"}}).ok());
    EXPECT_EQ(single("SELECT COUNT(*) FROM events"), "0");
    EXPECT_TRUE(sink->last_snapshot().events->empty());
}

// The worker was deleted while the form was open: the event stays, without a worker.
TEST_F(ManualEvents, AddEventForAWorkerNoLongerStoredStoresItWithoutWorker) {
    seed(kBase);
    // Worker 9 is not in kBase, so worker_id becomes NULL, while tag T1 still leads to card 1.
    ASSERT_TRUE(run({AddEvent{"Start", 9, "Ewa Lis", "T1", "RFID", "2026-01-05T08:00:00Z"}}).ok());
    EXPECT_EQ(column("SELECT card_id, worker_id, event_source FROM events"), std::vector<std::string>{"1|NULL|APP"});
}

TEST_F(ManualEvents, EditThatChangesNothingFailsAndKeepsTheOldRow) {
    seed(std::string(kBase) + event_row(1, "USB"));
    // These values equal seeded row 1, so the replacement collides with the very row it should
    // replace. The row must end as USB, not DELETED: a failed edit leaves no half-done change.
    ASSERT_TRUE(run({EditEvent{1, 1, "T1", "RFID", "2026-01-05T08:00:01Z", "Start"}}).ok());
    EXPECT_TRUE(log_.contains("[ERROR] Błąd obsługi komunikatu bazy danych — pomijam, wątek kontynuuje pracę: "
                              "UNIQUE constraint failed"));
    EXPECT_EQ(column("SELECT id, event_source, based_on_event_id FROM events"), std::vector<std::string>{"1|USB|NULL"});
}

TEST_F(ManualEvents, DeleteOfAReplacementEditedOnceOrTwiceBringsTheRecorderEventBack) {
    seed(std::string(kBase) + event_row(1, "USB"));
    // The edit turns row 1 into DELETED and adds row 2; deleting row 2 brings row 1 back.
    ASSERT_TRUE(run({kEdit(1), DeleteEvent{2}}).ok());
    EXPECT_EQ(column("SELECT id, event_source, based_on_event_id FROM events"), std::vector<std::string>{"1|USB|NULL"});

    // Id 2 is not used again, so the next edit creates row 3 and this one turns it into row 4,
    // which inherits the link to 1. Deleting row 4 therefore restores row 1.
    EditEvent again = kEdit(3);
    // With the time left at 09:00:00 this edit would equal row 3 and be refused.
    again.occurred_at = "2026-01-05T09:30:00Z";
    ASSERT_TRUE(run({kEdit(1), again, DeleteEvent{4}}).ok());
    EXPECT_EQ(column("SELECT id, event_source, based_on_event_id FROM events"), std::vector<std::string>{"1|USB|NULL"});
}

TEST_F(ManualEvents, ADeletedRecorderEventStaysDeletedWhenFetchedAgain) {
    seed(std::string(kBase) + event_row(1, "USB"));
    // The fetched event matches row 1 in card, time, type and marker, so it counts as a duplicate
    // and the DELETED mark survives.
    ASSERT_TRUE(
        run({DeleteEvent{1}, RegisterEvents{513, {{"2026-01-05T08:00:01Z", "Start", "RFID", "T1"}}, "AA"}}).ok());
    EXPECT_EQ(column("SELECT id, event_source FROM events"), std::vector<std::string>{"1|DELETED"});
    EXPECT_TRUE(log_.contains("[INFO] DB: Inserted 0 events (1 duplicates, 0 inconsistent)"));
}

}  // namespace
}  // namespace quorv::test
