/*
 * Runs the database worker over scripted commands on a real SQLite file, then checks what it
 * posted, what it logged and which rows it left. The fixture queues the whole script and drops the
 * sender before the loop starts, so a run without Shutdown ends when the emptied channel turns out
 * to be closed, which still counts as success. The hook on_post changes the database from a second
 * connection at a chosen post, and failing makes the sink refuse posts of a given kind. Posts are
 * counted exactly, so a change in how often the worker posts snapshots shifts the expected numbers
 * in several tests.
 */
#include "worker_fixture.h"

#include <QThread>

namespace quorv::test {
namespace {

using namespace db::cmd;

using WorkerLoop = WorkerFixture;

// Every turn posts a snapshot before it waits for a command. Two commands therefore take three
// turns, and the third finds the channel closed. GenerateEventTable adds a snapshot of its own,
// while RefreshModels answers with the counts.
TEST_F(WorkerLoop, PostsSnapshotAndRecordersBeforeTheFirstCommandAndASnapshotAfterEveryCommand) {
    seed("INSERT INTO devices (mac, model_number, connection) VALUES ('AA', 513, 2)");
    EXPECT_TRUE(run({GenerateEventTable{}, RefreshModels{}}).ok());
    const std::vector<std::string> expected{
        "workers_and_tags", "devices",        // start, before the events are read
        "snapshot",                           // start
        "snapshot",                           // first turn
        "snapshot", "snapshot",               // GenerateEventTable's own, then the next turn's
        "database_counts:0,0,0", "snapshot",  // RefreshModels, then the next turn's
    };
    EXPECT_EQ(sink->posts(), expected);
    EXPECT_EQ(sink->last_devices(), (std::vector<db::DeviceRow>{{"AA", "", 513, 2}}));
    EXPECT_TRUE(log_.contains("[ERROR] DB worker error: receiving on a closed channel"));
}

// T2 gets its event only while the first post is being made, so it is missing from
// tags_with_events yet counted in the first snapshot: two seeded events and the added one make
// three. T3 is listed although the source of its only event is DELETED.
TEST_F(WorkerLoop, AtStartTheWorkersAndTagsArePostedBeforeTheEventsAreRead) {
    seed("INSERT INTO workers (first_name, last_name, position, department) VALUES ('Anna', 'Lis', '', '');"
         "INSERT INTO cards (id, token, worker_id) VALUES (1, 'T1', 1), (2, 'T2', NULL), (3, 'T3', NULL);"
         "INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) VALUES "
         "(1, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'USB'), (3, '2026-01-05T09:00:00Z', 'RFID', 'Start', 'DELETED')");
    // Another connection adds an event as the workers and tags are posted: the events read after it hold it.
    sink->on_post = [&](const std::string& kind) {
        // The seed asserts that its write succeeds, so the test would also fail if the worker held
        // a write lock on the file while posting.
        if (kind == "workers_and_tags")
            seed("INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) "
                 "VALUES (2, '2026-01-06T08:00:00Z', 'RFID', 'Stop', 'USB')");
    };
    ASSERT_TRUE(run({}).ok());
    const auto first = sink->workers_and_tags_posted();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].names, std::vector<std::string>{"Anna Lis"});
    EXPECT_EQ(first[0].workers.size(), 1u);
    EXPECT_EQ(first[0].cards.size(), 3u);
    EXPECT_EQ(first[0].tags_with_events, (std::vector<std::string>{"T1", "T3"}));
    ASSERT_FALSE(sink->snapshots().empty());
    EXPECT_EQ(sink->snapshots().front().events->size(), 3u);
    EXPECT_EQ(sink->posts().front(), "workers_and_tags");
}

// The three commands cover a refused answer, a refused write and a success. The first fails in the
// sink and the second on the uniqueness of worker names, as Ewa Lis already exists; the third must
// still be carried out.
TEST_F(WorkerLoop, AFailingCommandIsLoggedAndTheNextCommandStillRuns) {
    seed("INSERT INTO workers (id, first_name, last_name, position, department) VALUES (1, 'Jan', 'Nowak', '', ''), "
         "(2, 'Ewa', 'Lis', '', '')");
    sink->failing = {"add_event_tags"};
    EXPECT_TRUE(run({GetTagsForWorker{99},
                     EditWorker{{1, {"Jan", "Nowak", "", ""}}, {"Ewa", "Lis", "", ""}},  // the database refuses it
                     AddWorker{{"Anna", "Lis", "Kadry", "Biuro"}}})
                    .ok());
    const std::string prefix = "[ERROR] Błąd obsługi komunikatu bazy danych — pomijam, wątek kontynuuje pracę: ";
    EXPECT_TRUE(log_.contains(prefix + "the user interface's event loop has ended"));
    EXPECT_TRUE(log_.contains(prefix + "UNIQUE constraint failed: workers.first_name"));
    EXPECT_EQ(column("SELECT first_name, last_name FROM workers ORDER BY id"),
              (std::vector<std::string>{"Jan|Nowak", "Ewa|Lis", "Anna|Lis"}));
    // The names are sorted while the rows above are in id order, so Anna Lis, added last, comes
    // first here.
    EXPECT_EQ(sink->last_snapshot().names, (std::vector<std::string>{"Anna Lis", "Ewa Lis", "Jan Nowak"}));
}

// Shutdown is told apart from a closed channel by the log: it leaves the stopping line and no
// error. The AddWorker queued behind it is dropped.
TEST_F(WorkerLoop, ShutdownEndsTheLoopBeforeLaterCommands) {
    EXPECT_TRUE(run({Shutdown{}, AddWorker{{"Anna", "Lis", "", ""}}}).ok());
    EXPECT_TRUE(log_.contains("[INFO] DB worker stopping"));
    EXPECT_FALSE(log_.contains("DB worker error"));
    EXPECT_EQ(single("SELECT COUNT(*) FROM workers"), "0");
}

// Unlike a refused answer to a command, a refused snapshot ends the worker with an error. It
// happens at the start, before any command is taken, so no worker is added.
TEST_F(WorkerLoop, EndsWhenTheSnapshotCannotBePosted) {
    sink->failing = {"snapshot"};
    EXPECT_FALSE(run({AddWorker{{"Anna", "Lis", "", ""}}}).ok());
    EXPECT_EQ(single("SELECT COUNT(*) FROM workers"), "0");
    EXPECT_EQ(sink->posts(), (std::vector<std::string>{"workers_and_tags", "devices"}));
}

TEST_F(WorkerLoop, WithoutDocumentsFolderTheWorkerEnds) {
    auto [sender, receiver] = make_channel<db::DbCommand>();
    // The sender is still alive here, so the loop cannot end through a closed channel: it has to
    // return before it waits for a command.
    EXPECT_FALSE(db::db_worker_loop(std::move(receiver), sink, {}).ok());
    EXPECT_TRUE(log_.contains("[ERROR] Failed to get document directory"));
    EXPECT_TRUE(sink->posts().empty());
}

// The table disappears after the first turn has read it. RefreshModels still counts one worker
// from the lists in memory, and the second turn, whose read fails, logs the error and posts the
// same lists as the third snapshot.
TEST_F(WorkerLoop, KeepsTheLastGoodListsWhenTheDatabaseBecomesUnreadable) {
    seed("INSERT INTO workers (first_name, last_name, position, department) VALUES ('Anna', 'Lis', '', '')");
    int snapshots = 0;
    sink->on_post = [&](const std::string& kind) {
        // The counter goes up only for snapshots, as the right side of && is skipped for other
        // kinds. The second snapshot is the first turn's.
        if (kind == "snapshot" && ++snapshots == 2) seed("ALTER TABLE workers RENAME TO gone");
    };
    EXPECT_TRUE(run({RefreshModels{}}).ok());
    EXPECT_TRUE(log_.contains("[ERROR] Błąd odczytu bazy danych na początku iteracji: "));
    EXPECT_EQ(sink->answers(), std::vector<std::string>{"database_counts:1,0,0"});
    EXPECT_EQ(sink->snapshots().size(), 3u);
    EXPECT_EQ(sink->last_snapshot().workers.size(), 1u);
}

TEST_F(WorkerLoop, UnchangedContentsAreNotReadAgainButChangesFromAnyConnectionAre) {
    seed("INSERT INTO cards (id, token) VALUES (1, 'T1');"
         "INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) "
         "VALUES (1, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'USB')");
    int snapshots = 0;
    sink->on_post = [&](const std::string& kind) {
        if (kind == "snapshot" && ++snapshots == 3)
            seed("INSERT INTO workers (first_name, last_name, position, department) VALUES ('Anna', 'Lis', '', '')");
    };
    // Snapshots: start, 1st turn, GenerateEventTable's own (another connection adds a worker as it is
    // posted), 2nd turn, 3rd turn after RefreshModels, AddWorker's own, 4th turn.
    ASSERT_TRUE(run({GenerateEventTable{}, RefreshModels{}, AddWorker{{"Jan", "Bak", "", ""}}}).ok());
    const auto all = sink->snapshots();
    ASSERT_EQ(all.size(), 7u);
    // The event lists are held by pointer, so these comparisons ask for the very same list and not
    // just for equal contents.
    EXPECT_EQ(all[0].events, all[1].events);
    EXPECT_EQ(all[1].events, all[2].events);
    EXPECT_EQ(all[2].workers.size(), 0u);
    EXPECT_EQ(all[3].workers.size(), 1u);
    EXPECT_EQ(all[2].events, all[3].events);  // read again, equal: the same list
    EXPECT_EQ(all[3].events, all[4].events);
    EXPECT_EQ(all[6].workers.size(), 2u);
    EXPECT_EQ(all[6].events->size(), 1u);
    // The counts include Anna, added by the other connection, so Jan Bak gets id 2.
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"database_counts:1,1,1", "worker_added:2:Jan Bak"}));
}

// The worker choice is the user's: a new name order renames the workers and chooses none of them.
TEST_F(WorkerLoop, SetNameOrderReordersNamesKeepsTheTagsOfEachWorkerAndPostsOnlyTheSnapshot) {
    seed("INSERT INTO workers (first_name, last_name, position, department) VALUES ('Anna', 'Lis', '', '');"
         "INSERT INTO cards (token, worker_id) VALUES ('T1', 1)");
    EXPECT_TRUE(run({SetNameOrder{1}, GetTagsForWorker{1}, GetTagsForWorker{2}}).ok());
    // SetNameOrder itself gives no answer; both answers belong to GetTagsForWorker. No worker has
    // id 2, and that gives an empty list, not an error.
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"add_event_tags:1=T1", "add_event_tags:2="}));
    EXPECT_EQ(sink->last_snapshot().names, std::vector<std::string>{"Lis Anna"});
    EXPECT_EQ(sink->last_snapshot().name_order, 1u) << "the names tell their order";
}

TEST_F(WorkerLoop, SetNameOrderWithoutWorkersPostsNoName) {
    EXPECT_TRUE(run({SetNameOrder{1}}).ok());
    // Snapshots are not among the answers, so this does not say that nothing was posted.
    EXPECT_TRUE(sink->answers().empty());
}

TEST_F(WorkerLoop, SpawnedWorkerThreadEndsWhenEverySenderIsGone) {
    auto handle = db::spawn_db_worker(sink, documents());
    ASSERT_TRUE(handle.sender.send(AddWorker{{"Anna", "Lis", "", ""}}));
    // Dropping the last sender closes the channel, but the command already queued is still carried
    // out before the thread ends.
    handle.sender = {};
    // The thread has to be finished before the row and the log are checked, and before the delete
    // below, since destroying a running QThread aborts the program.
    ASSERT_TRUE(handle.thread->wait(10000));
    EXPECT_EQ(single("SELECT first_name FROM workers"), "Anna");
    EXPECT_TRUE(log_.contains("DB worker error: "));
    delete handle.thread;
}

}  // namespace
}  // namespace quorv::test
