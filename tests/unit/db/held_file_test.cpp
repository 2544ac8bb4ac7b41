// The database worker while another program holds quorv.db past the wait (a viewer with an unsaved
// change): each command that stores or deletes tells the user what was not stored and that the file
// is held, stores nothing, and the same command with the file free stores it; the worker goes on.
#include "db/db_worker.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "recording_sink.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorv::test {
namespace {

using namespace db::cmd;
namespace fs = std::filesystem;

// Two workers (Anna with two tags and events), a free tag, a recorder, a recorder event, one
// deleted by hand and one stored by hand.
constexpr const char* kSeed = R"(
INSERT INTO workers(first_name, last_name, position, department) VALUES ('Anna', 'Nowak', '', ''), ('Jan', 'Lis', '', '');
INSERT INTO cards(token, worker_id) VALUES ('00AA000001', 1), ('00AA000002', 1), ('00CC000003', NULL);
INSERT INTO devices(mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:01', 'Hala', 513, 2);
INSERT INTO events(id, card_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES
  (1, 1, 1, '2025-01-02T08:00:00Z', 'RFID', 'Start', 'USB'),
  (2, 1, 1, '2025-01-02T10:00:00Z', 'RFID', 'Break', 'DELETED'),
  (3, 2, NULL, '2025-01-02T16:00:00Z', 'RFID', 'Stop', 'APP');
)";

// The rows of one query, "|"-joined columns ("NULL" for NULL).
std::vector<std::string> rows_of(db::Database& conn, const std::string& sql) {
    std::vector<std::string> out;
    auto stmt = conn.prepare(sql);
    if (!stmt) return {"<" + stmt.error().message + ">"};
    for (;;) {
        auto row = stmt->step();
        if (!row) return {"<" + row.error().message + ">"};
        if (!*row) return out;
        std::string line;
        for (int i = 0; i < stmt->column_count(); ++i)
            line += (i ? "|" : "") + (stmt->is_null(i) ? std::string("NULL") : stmt->text(i));
        out.push_back(line);
    }
}

// A worker on its own quorv.db, run on its own thread; the test holds the file with a second
// connection (BEGIN EXCLUSIVE) from before a command until the worker tells that it was not stored.
class HeldWorker {
public:
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    TempDir temp;
    fs::path documents = temp / "Documents";
    fs::path file = db::database_path(documents);

    explicit HeldWorker(const std::string& seed) {
        fs::create_directories(file.parent_path());
        auto conn = db::open_database(file);
        EXPECT_TRUE(conn.ok());
        if (conn) {
            EXPECT_TRUE(conn->exec(seed).ok()) << seed;
        }
    }
    ~HeldWorker() {
        sender_ = {};
        if (thread_.joinable()) thread_.join();
    }

    // Starts the worker and waits until it waits for its first command.
    void start() {
        auto [sender, receiver] = make_channel<db::DbCommand>();
        sender_ = std::move(sender);
        thread_ = std::thread([this, receiver = std::move(receiver)]() mutable {
            ended_ = db::db_worker_loop(std::move(receiver), sink, documents);
        });
        // The start-up's snapshot, then the one before the first wait.
        while (sink->snapshots().size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Holds the file until the worker posts a post of kind `told`; then takes the rows of `sql` as
    // the holder sees them, the names the snapshot showed, and lets the file go.
    void hold_until(const std::string& told, const std::string& sql) {
        auto holder = db::Database::open(file);
        ASSERT_TRUE(holder.ok());
        ASSERT_TRUE(holder->exec("BEGIN EXCLUSIVE").ok());
        holder_ = std::make_unique<db::Database>(std::move(*holder));
        sink->on_post = [this, told, sql](const std::string& kind) {
            std::lock_guard lock(mutex_);
            if (kind != told || !holder_) return;
            rows_when_told = rows_of(*holder_, sql);
            names_when_told = sink->last_snapshot().names;
            holder_.reset();  // the transaction ends unchanged
        };
    }
    void send(db::DbCommand command) { ASSERT_TRUE(sender_.send(std::move(command))); }
    // Ends the worker once it has carried out what it was sent.
    Status finish() {
        sender_ = {};
        thread_.join();
        std::lock_guard lock(mutex_);
        holder_.reset();
        return ended_;
    }
    std::vector<std::string> rows(const std::string& sql) {
        auto conn = db::Database::open(file);
        return conn ? rows_of(*conn, sql) : std::vector<std::string>{"<no database>"};
    }

    std::vector<std::string> rows_when_told;
    std::vector<std::string> names_when_told;

private:
    Sender<db::DbCommand> sender_;
    std::thread thread_;
    Status ended_;
    std::mutex mutex_;
    std::unique_ptr<db::Database> holder_;
};

struct HeldCase {
    const char* what;
    std::function<db::DbCommand(const fs::path& folder)> command;
    std::string told;  // the post that tells it, "<folder>" standing for the case's folder
    const char* rows_sql;  // the rows the command changes
    std::vector<std::string> stored;  // those rows once the command is stored
};

std::string replaced_folder(std::string text, const fs::path& folder) {
    const std::string mark = "<folder>";
    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), folder.string());
    return text;
}

TEST(HeldFile, EachChangeIsToldAsNotStoredAndIsStoredOnceTheFileIsFree) {
    const char* const workers = "SELECT first_name || ' ' || last_name || '|' || position FROM workers ORDER BY id";
    const char* const cards = "SELECT token || '|' || IFNULL(worker_id, '-') FROM cards ORDER BY token";
    const char* const events = "SELECT id || '|' || event_source || '|' || occurred_at FROM events ORDER BY id";
    const char* const devices = "SELECT mac || '|' || IFNULL(alias, '') FROM devices ORDER BY mac";
    const auto fixed = [](db::DbCommand command) { return [command](const fs::path&) { return command; }; };
    const db::ListedWorker anna{1, {"Anna", "Nowak", "", ""}};
    const std::vector<HeldCase> cases{
        {"a new worker", fixed(AddWorker{{"Ewa", "Kos", "", ""}}), "change_not_stored:AddWorker|Ewa Kos|busy", workers,
         {"Anna Nowak|", "Jan Lis|", "Ewa Kos|"}},
        {"a worker's edit", fixed(EditWorker{anna, {"Anna", "Nowak", "Kierowca", ""}, {}}),
         "change_not_stored:EditWorker|Anna Nowak|busy", workers, {"Anna Nowak|Kierowca", "Jan Lis|"}},
        {"a worker's delete", fixed(DeleteWorker{anna, {}}), "change_not_stored:DeleteWorker|Anna Nowak|busy", workers,
         {"Jan Lis|"}},
        {"a new tag", fixed(AddTag{"00000000C9", 2, "Jan Lis", {}}), "change_not_stored:AddTag|00000000C9|busy", cards,
         {"00000000C9|2", "00AA000001|1", "00AA000002|1", "00CC000003|-"}},
        {"a tag's assignment", fixed(AssignTag{true, 2, "Jan Lis", "00CC000003", {}}),
         "change_not_stored:AssignTag|00CC000003|busy", cards, {"00AA000001|1", "00AA000002|1", "00CC000003|2"}},
        {"a tag's unassignment", fixed(AssignTag{false, std::nullopt, std::nullopt, "00AA000002", {}}),
         "change_not_stored:UnassignTag|00AA000002|busy", cards, {"00AA000001|1", "00AA000002|-", "00CC000003|-"}},
        {"a tag's delete", fixed(DeleteTag{"00CC000003", {}}), "change_not_stored:DeleteTag|00CC000003|busy", cards,
         {"00AA000001|1", "00AA000002|1"}},
        {"a free tag's delete", fixed(CheckAndDeleteTag{"00CC000003", {}}), "change_not_stored:DeleteTag|00CC000003|busy",
         cards, {"00AA000001|1", "00AA000002|1"}},
        {"a new event", fixed(AddEvent{"Start", 1, "Anna Nowak", "00AA000001", "RFID", "2025-01-03T09:00:00Z"}),
         "change_not_stored:AddEvent|Anna Nowak, 03-01-2025 09:00|busy", events,
         {"1|USB|2025-01-02T08:00:00Z", "2|DELETED|2025-01-02T10:00:00Z", "3|APP|2025-01-02T16:00:00Z",
          "4|APP|2025-01-03T09:00:00Z"}},
        {"an event's edit", fixed(EditEvent{1, 1, "00AA000001", "RFID", "2025-01-02T07:30:00Z", "Start", {}}),
         "change_not_stored:EditEvent|Anna Nowak, 02-01-2025 08:00|busy", events,
         {"1|DELETED|2025-01-02T08:00:00Z", "2|DELETED|2025-01-02T10:00:00Z", "3|APP|2025-01-02T16:00:00Z",
          "4|APP|2025-01-02T07:30:00Z"}},
        {"an event's delete", fixed(DeleteEvent{1}), "change_not_stored:DeleteEvent|Anna Nowak, 02-01-2025 08:00|busy",
         events, {"1|DELETED|2025-01-02T08:00:00Z", "2|DELETED|2025-01-02T10:00:00Z", "3|APP|2025-01-02T16:00:00Z"}},
        {"an event's restore", fixed(DeleteEvent{2}), "change_not_stored:RestoreEvent|Anna Nowak, 02-01-2025 10:00|busy",
         events, {"1|USB|2025-01-02T08:00:00Z", "2|USB|2025-01-02T10:00:00Z", "3|APP|2025-01-02T16:00:00Z"}},
        {"a download", fixed(RegisterEvents{513, {{"2025-01-03T07:00:00Z", "Start", "RFID", "00AA000002"}}, "AA:00:00:00:00:01"}),
         "events_not_stored:AA:00:00:00:00:01|busy", events,
         {"1|USB|2025-01-02T08:00:00Z", "2|DELETED|2025-01-02T10:00:00Z", "3|APP|2025-01-02T16:00:00Z",
          "4|USB|2025-01-03T07:00:00Z"}},
        {"a new recorder", fixed(InsertMac{"AA:00:00:00:00:09", 512, 1}),
         "change_not_stored:AddRecorder|AA:00:00:00:00:09|busy", devices, {"AA:00:00:00:00:01|Hala", "AA:00:00:00:00:09|"}},
        {"a recorder's delete", fixed(DeleteDevice{"AA:00:00:00:00:01"}),
         "change_not_stored:DeleteRecorder|AA:00:00:00:00:01|busy", devices, {}},
        {"a recorder's alias", fixed(UpdateAlias{"AA:00:00:00:00:01", "Brama"}),
         "change_not_stored:RecorderAlias|AA:00:00:00:00:01|busy", devices, {"AA:00:00:00:00:01|Brama"}},
        {"a workers file",
         [](const fs::path& folder) {
             std::ofstream(folder / "w.csv") << "id,firstName,lastName,position,department,rfidTags\n1,Ewa,Kos,,,\n";
             return db::DbCommand{ImportWorkers{folder / "w.csv"}};
         },
         "workers_import_not_stored:<folder>/w.csv|0,0|busy", workers, {"Anna Nowak|", "Jan Lis|", "Ewa Kos|"}},
    };
    LogCapture log;
    // Every case waits out the whole wait: they run side by side, each on its own file.
    std::vector<std::unique_ptr<HeldWorker>> runs;
    for (const HeldCase& c : cases) {
        auto& run = *runs.emplace_back(std::make_unique<HeldWorker>(kSeed));
        run.start();
        const std::string told = replaced_folder(c.told, run.temp.path());
        ASSERT_NO_FATAL_FAILURE(run.hold_until(told.substr(0, told.find(':')), c.rows_sql));
        const db::DbCommand command = c.command(run.temp.path());
        run.send(command);  // held: not stored
        run.send(command);  // free again: stored
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const HeldCase& c = cases[i];
        HeldWorker& run = *runs[i];
        SCOPED_TRACE(c.what);
        const std::vector<std::string> seeded = HeldWorker(kSeed).rows(c.rows_sql);
        ASSERT_TRUE(run.finish().ok());
        const std::string told = replaced_folder(c.told, run.temp.path());
        std::vector<std::string> tellings;
        for (const auto& post : run.sink->answers())
            if (post.find("_not_stored:") != std::string::npos) tellings.push_back(post);
        EXPECT_EQ(tellings, std::vector<std::string>{told}) << "told once, only while the file was held";
        EXPECT_EQ(run.rows_when_told, seeded) << "nothing stored while the file was held";
        EXPECT_EQ(run.names_when_told, (std::vector<std::string>{"Anna Nowak", "Jan Lis"}));
        EXPECT_EQ(run.rows(c.rows_sql), c.stored);
    }
    // A change the held file refused changed nothing: the lists are not read again while it is held.
    EXPECT_FALSE(log.contains("Błąd migracji model_number"));
    EXPECT_FALSE(log.contains("Błąd odczytu bazy danych: database is locked"));
}

// Between two commands the worker re-reads what the window shows. With the file held it shows the
// lists it read last, the names too, gives up the rest of the reading after the first wait, and
// goes on with the next command once the file is free.
TEST(HeldFile, TheRefreshBetweenCommandsKeepsTheListsReadLastAndTheWorkerGoesOn) {
    LogCapture log;
    HeldWorker run(kSeed);
    run.start();
    const std::size_t before = run.sink->snapshots().size();
    // Held from before the command, whose own snapshot reads nothing, to the snapshot of the refresh.
    ASSERT_NO_FATAL_FAILURE(run.hold_until("snapshot", "SELECT 1"));
    run.sink->on_post = [inner = run.sink->on_post, &run, before](const std::string& kind) {
        if (kind == "snapshot" && run.sink->snapshots().size() >= before + 2) inner(kind);
    };
    run.send(GenerateEventTable{});
    run.send(AddWorker{{"Ewa", "Kos", "", ""}});
    ASSERT_TRUE(run.finish().ok());
    const auto snapshots = run.sink->snapshots();
    ASSERT_GE(snapshots.size(), before + 2);
    const db::DbSnapshot& refreshed = snapshots[before + 1];
    EXPECT_EQ(refreshed.names, (std::vector<std::string>{"Anna Nowak", "Jan Lis"}));
    EXPECT_EQ(refreshed.workers.size(), 2u);
    EXPECT_EQ(refreshed.cards.size(), 3u);
    EXPECT_EQ(refreshed.events->size(), 3u);
    EXPECT_TRUE(log.contains("[ERROR] Błąd wykonania zapytania list_names: database is locked"));
    EXPECT_FALSE(log.contains("list_tags")) << "the rest of the reading waits for the next turn";
    EXPECT_EQ(run.rows("SELECT first_name FROM workers ORDER BY id"), (std::vector<std::string>{"Anna", "Jan", "Ewa"}));
    EXPECT_EQ(run.sink->last_snapshot().workers.size(), 3u);
}

}  // namespace
}  // namespace quorv::test
