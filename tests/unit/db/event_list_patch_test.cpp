// The event list after one event's delete, restore or edit: the worker reads only the events the
// change touched, yet the list it posts is what reading every event gives, and a list the window
// still holds is never written over.
#include "db/snapshot_queries.h"
#include "support/held_database.h"
#include "worker_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace quorv::test {
namespace {

using namespace db::cmd;

// Anna's recorder events, one at the same time as another (the order of equal times counts), and
// a hand-made event of Jan's.
constexpr const char* kSeed = R"(
INSERT INTO workers (id, first_name, last_name) VALUES (1, 'Anna', 'Nowak'), (2, 'Jan', 'Lis');
INSERT INTO cards (id, token, worker_id) VALUES (1, '00AA000001', 1), (2, '00BB000002', 2);
INSERT INTO devices (id, mac, alias, model_number, connection) VALUES (1, 'AA:00:00:00:00:01', 'Hala', 513, 2);
INSERT INTO events (id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES
  (1, 1, NULL, 1, '2025-01-02T08:00:00Z', 'RFID', 'Start', 'USB'),
  (2, 1, NULL, 1, '2025-01-02T12:00:00Z', 'RFID', 'Break', 'USB'),
  (3, 1, NULL, 1, '2025-01-02T16:00:00Z', 'RFID', 'Stop', 'USB'),
  (4, 1, NULL, 1, '2025-01-02T16:00:00Z', 'RFID', 'Start', 'USB'),
  (5, 2, 2, NULL, '2025-01-03T09:00:00Z', 'RFID', 'Start', 'APP');
)";

class EventList : public WorkerFixture {
protected:
    // The events as a reload reads them from the file now.
    std::vector<Event> read_from_file() {
        auto conn = connect();
        auto events = db::load_events(conn);
        EXPECT_TRUE(events.ok());
        return events ? *events : std::vector<Event>{};
    }
};

class EventListPatch : public EventList, public ::testing::WithParamInterface<std::size_t> {};

// One run of steps as the events view sends them (and one event added); after each, the list posted is the file's, and the
// row the view is to show is the changed one (for a removed correction, the recorder event it
// replaced).
TEST_P(EventListPatch, EachChangeOfOneEventPostsTheListAReloadGives) {
    seed(kSeed);
    sink->lists_held = GetParam();
    std::size_t checked = 0;
    sink->on_post = [&](const std::string& kind) {
        if (kind != "snapshot") return;
        ++checked;
        EXPECT_EQ(*sink->last_snapshot().events, read_from_file()) << "snapshot " << checked;
    };
    ASSERT_TRUE(run({
                        DeleteEvent{2},                                                      // a recorder event deleted
                        DeleteEvent{2},                                                      // restored
                        DeleteEvent{3},                                                      // one of two of a time
                        EditEvent{1, 1, "00AA000001", "RFID", "2025-01-02T07:30:00Z", "Start"},  // a recorder event edited
                        EditEvent{6, 1, "00AA000001", "RFID", "2025-01-02T16:00:00Z", "Break"},  // its correction, to 16:00
                        DeleteEvent{7},                                                      // the correction deleted
                        DeleteEvent{5},                                                      // a hand-made event deleted
                        DeleteEvent{5},                                                      // one no longer stored
                        AddEvent{"Stop", 2, "Jan Lis", "00BB000002", "RFID", "2025-01-02T16:00:00Z"},  // one added
                    })
                    .ok());
    EXPECT_GE(checked, 9u);
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"event_shown:2", "event_shown:2", "event_shown:3",
                                                         "event_shown:6", "event_shown:7", "event_brought_back:1|7"}));
    EXPECT_TRUE(sink->held_lists_unchanged()) << "a list the window held was written over";
    EXPECT_EQ(column("SELECT id || '|' || event_source FROM events ORDER BY id"),
              (std::vector<std::string>{"1|USB", "2|USB", "3|DELETED", "4|USB", "8|APP"}));
}

// The window holds one list (the one it shows) or two (the one before still going).
INSTANTIATE_TEST_SUITE_P(ListsHeld, EventListPatch, ::testing::Values(1, 2));

// Another program renames Anna after the worker read the lists, just before the delete: the list the
// delete posts has her new name, and so has every one after it.
TEST_F(EventList, AnotherProgramsChangeBeforeTheChangeIsReadWithIt) {
    seed(kSeed);
    std::size_t snapshots = 0;
    sink->on_post = [&](const std::string& kind) {
        // The second is the refresh's before the first command.
        if (kind == "snapshot" && ++snapshots == 2) seed("UPDATE workers SET last_name = 'Kowalska' WHERE id = 1");
    };
    ASSERT_TRUE(run({DeleteEvent{2}, GenerateEventTable{}}).ok());
    EXPECT_EQ(sink->answers().front(), "event_shown:2");
    EXPECT_EQ(*sink->last_snapshot().events, read_from_file());
    for (const Event& event : *sink->last_snapshot().events)
        if (event.tagID == 1) {
            EXPECT_EQ(event.temp_workerName, "Anna Kowalska");
        }
}

// Another program with an unsaved change renames Anna once the worker has read the lists, and
// commits it while the delete waits for the file: the list the delete posts is read after that
// commit, with her new name.
TEST_F(EventList, AnotherProgramsCommitWhileTheChangeWaitsForTheFileIsReadWithIt) {
    seed(kSeed);
    HeldDatabase holder(db::database_path(documents()));
    std::size_t snapshots = 0;
    sink->on_post = [&](const std::string& kind) {
        // The second is the refresh's before the first command.
        if (kind != "snapshot" || ++snapshots != 2) return;
        holder.hold(Hold::unsaved_change);
        EXPECT_TRUE(holder.connection()->exec("UPDATE workers SET last_name = 'Kowalska' WHERE id = 1").ok());
    };
    std::thread committer([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!log_.contains("Deleting event with ID: 2") && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_NE(holder.connection(), nullptr);
        EXPECT_TRUE(holder.connection()->exec("COMMIT").ok());
    });
    const Status ran = run({DeleteEvent{2}});
    committer.join();
    holder.release();
    ASSERT_TRUE(ran.ok());
    EXPECT_EQ(sink->answers(), std::vector<std::string>{"event_shown:2"});
    EXPECT_EQ(*sink->last_snapshot().events, read_from_file());
    for (const Event& event : *sink->last_snapshot().events)
        if (event.tagID == 1) {
            EXPECT_EQ(event.temp_workerName, "Anna Kowalska");
        }
}

}  // namespace
}  // namespace quorv::test
