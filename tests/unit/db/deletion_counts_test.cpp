// The counts a deletion's confirmation shows: exactly the events that the deletion then takes.
#include "worker_fixture.h"

namespace quorv::test {
namespace {

using namespace db::cmd;

// Anna has two hand-entered events and two recorder events of her tag; Jan one recorder event; Ola,
// stored with NULL position and department, one hand-entered event. Recorder AA holds three events
// (one marked deleted), BB none.
constexpr const char* kSeed =
    "INSERT INTO workers (id, first_name, last_name, position, department) VALUES "
    "(1, 'Anna', 'Lis', 'P', 'D'), (2, 'Jan', 'Bak', '', ''), (3, 'Ola', 'Zak', NULL, NULL);"
    "INSERT INTO cards (id, token, worker_id) VALUES (1, 'T1', 1), (2, 'T2', 2), (3, 'T3', 3);"
    "INSERT INTO devices (id, mac, model_number, connection) VALUES (1, 'AA', 513, 2), (2, 'BB', 513, 2);"
    "INSERT INTO events (card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES "
    "(1, 1, NULL, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'APP'),"
    "(1, 1, NULL, '2026-01-05T16:00:00Z', 'RFID', 'Stop', 'APP'),"
    "(1, NULL, 1, '2026-01-06T08:00:00Z', 'RFID', 'Start', 'USB'),"
    "(1, NULL, 1, '2026-01-06T09:00:00Z', 'RFID', 'Break', 'DELETED'),"
    "(2, NULL, 1, '2026-01-06T08:05:00Z', 'RFID', 'Start', 'USB'),"
    "(3, 3, NULL, '2026-01-07T08:00:00Z', 'RFID', 'Start', 'APP');";

using DeletionCounts = WorkerFixture;

TEST_F(DeletionCounts, EachCountIsWhatTheDeletionThenTakes) {
    seed(kSeed);
    const struct {
        const char* what;
        db::DbCommand count;
        std::string answer;
        db::DbCommand deletion;
    } cases[] = {
        {"a worker's hand-entered events", CountWorkerEvents{{1, {"Anna", "Lis", "P", "D"}}},
         "worker_events_counted:1=2", DeleteWorker{{1, {"Anna", "Lis", "P", "D"}}}},
        {"a worker with recorder events only", CountWorkerEvents{{2, {"Jan", "Bak", "", ""}}},
         "worker_events_counted:2=0", DeleteWorker{{2, {"Jan", "Bak", "", ""}}}},
        {"a stored NULL position and department read as empty", CountWorkerEvents{{3, {"Ola", "Zak", "", ""}}},
         "worker_events_counted:3=1", DeleteWorker{{3, {"Ola", "Zak", "", ""}}}},
        {"every event of a recorder, the deleted one too", CountDeviceEvents{"AA"}, "device_events_counted:AA=3",
         DeleteDevice{"AA"}},
        {"a recorder without events", CountDeviceEvents{"BB"}, "device_events_counted:BB=0", DeleteDevice{"BB"}},
        {"a recorder that is not stored", CountDeviceEvents{"CC"}, "device_events_counted:CC=0", DeleteDevice{"CC"}},
    };
    for (const auto& c : cases) {
        sink = std::make_shared<RecordingSink>();
        ASSERT_TRUE(run({c.count}).ok()) << c.what;
        ASSERT_EQ(sink->answers(), std::vector<std::string>{c.answer}) << c.what;
        const int before = std::stoi(single("SELECT COUNT(*) FROM events"));
        ASSERT_TRUE(run({c.deletion}).ok()) << c.what;
        const int taken = before - std::stoi(single("SELECT COUNT(*) FROM events"));
        EXPECT_EQ(c.answer.substr(c.answer.find('=') + 1), std::to_string(taken)) << c.what;
    }
}

// A worker counted by the texts a list showed before the user's own edit of him (its answer not
// shown yet) is counted as edited: his question says how many of his events go.
TEST_F(DeletionCounts, AWorkerListedBeforeTheUsersOwnEditIsCountedAsEdited) {
    seed(kSeed);
    const db::ListedWorker anna{1, {"Anna", "Lis", "P", "D"}};
    ASSERT_TRUE(run({EditWorker{anna, {"Ala", "Lis", "P", "D"}, {}, 1}, CountWorkerEvents{anna}}).ok());
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"worker_edited:1:Ala|Lis|P|D", "worker_edit_answered:1",
                                                         "worker_events_counted:1=2"}));
}

}  // namespace
}  // namespace quorv::test
