// The database worker while another program holds quorv.db past the wait (exclusively, or as a
// viewer with an unsaved change): each command that stores or deletes tells the user what was not
// stored and that the file is held, stores nothing, and the same command with the file free stores
// it; the worker goes on.
#include "db/db_worker.h"
#include "db/open_database.h"
#include "db/run_statement.h"
#include "db/schema.h"
#include "recording_sink.h"
#include "support/held_database.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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
// connection from before a command until the worker tells that it was not stored.
class HeldWorker {
public:
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    TempDir temp;
    fs::path documents = temp / "Documents";
    fs::path file = db::database_path(documents);

    HeldWorker(const std::string& seed, Hold how) : how_(how) {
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
        ASSERT_NO_FATAL_FAILURE(hold());
        sink->on_post = [this, told, sql](const std::string& kind) {
            std::lock_guard lock(mutex_);
            if (kind != told || !holder_.connection()) return;
            told_after = std::chrono::steady_clock::now() - sent_at_;
            rows_when_told = rows_of(*holder_.connection(), sql);
            names_when_told = sink->last_snapshot().names;
            holder_.release();  // the transaction ends unchanged
        };
    }
    void hold() {
        std::lock_guard lock(mutex_);
        holder_.hold(how_);
    }
    void release() {
        std::lock_guard lock(mutex_);
        holder_.release();
    }
    // Another program's change, made while the file is free.
    void change(const std::string& sql) {
        auto conn = db::Database::open(file);
        ASSERT_TRUE(conn.ok());
        ASSERT_TRUE(conn->exec("PRAGMA foreign_keys = ON; " + sql).ok()) << sql;
    }
    void send(db::DbCommand command) {
        {
            std::lock_guard lock(mutex_);
            if (sent_at_ == std::chrono::steady_clock::time_point{}) sent_at_ = std::chrono::steady_clock::now();
        }
        ASSERT_TRUE(sender_.send(std::move(command)));
    }
    // Waits for `done`, at most `seconds`.
    static bool wait_for(const std::function<bool()>& done, int seconds = 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // Ends the worker once it has carried out what it was sent.
    Status finish() {
        sender_ = {};
        thread_.join();
        std::lock_guard lock(mutex_);
        holder_.release();
        return ended_;
    }
    std::vector<std::string> rows(const std::string& sql) {
        auto conn = db::Database::open(file);
        return conn ? rows_of(*conn, sql) : std::vector<std::string>{"<no database>"};
    }

    std::vector<std::string> rows_when_told;
    std::vector<std::string> names_when_told;
    std::chrono::steady_clock::duration told_after{};  // from the first command sent to the telling

private:
    std::chrono::steady_clock::time_point sent_at_{};
    Hold how_;
    HeldDatabase holder_{file};
    Sender<db::DbCommand> sender_;
    std::thread thread_;
    Status ended_;
    std::mutex mutex_;
};

class HeldFile : public ::testing::TestWithParam<Hold> {};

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

TEST_P(HeldFile, EachChangeIsToldAsNotStoredAndIsStoredOnceTheFileIsFree) {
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
         "events_not_stored:AA:00:00:00:00:01|0/1|busy", events,
         {"1|USB|2025-01-02T08:00:00Z", "2|DELETED|2025-01-02T10:00:00Z", "3|APP|2025-01-02T16:00:00Z",
          "4|USB|2025-01-03T07:00:00Z"}},
        {"a new recorder", fixed(InsertMac{"AA:00:00:00:00:09", 512, 1}),
         "recorder_not_stored:AA:00:00:00:00:09|512/1|busy", devices, {"AA:00:00:00:00:01|Hala", "AA:00:00:00:00:09|"}},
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
        auto& run = *runs.emplace_back(std::make_unique<HeldWorker>(kSeed, GetParam()));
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
        const std::vector<std::string> seeded = HeldWorker(kSeed, GetParam()).rows(c.rows_sql);
        ASSERT_TRUE(run.finish().ok());
        const std::string told = replaced_folder(c.told, run.temp.path());
        std::vector<std::string> tellings;
        for (const auto& post : run.sink->answers())
            if (post.find("_not_stored:") != std::string::npos) tellings.push_back(post);
        EXPECT_EQ(tellings, std::vector<std::string>{told}) << "told once, only while the file was held";
        EXPECT_EQ(run.rows_when_told, seeded) << "nothing stored while the file was held";
        // The worker's wait for a held file is 5 s: the change is told after that one wait, not
        // after a wait for each read that comes before it.
        EXPECT_GE(run.told_after, std::chrono::milliseconds(4900)) << "told before the wait";
        EXPECT_LT(run.told_after, std::chrono::seconds(10)) << "told after more than one wait";
        EXPECT_EQ(run.names_when_told, (std::vector<std::string>{"Anna Nowak", "Jan Lis"}));
        EXPECT_EQ(run.rows(c.rows_sql), c.stored);
    }
    // A change the held file refused changed nothing: the lists are not read again while it is held.
    EXPECT_FALSE(log.contains("Błąd migracji model_number"));
    EXPECT_FALSE(log.contains("Błąd odczytu bazy danych: database is locked"));
}

// Recorders found again as they are stored, while another program holds the file: nothing is
// written, nothing is told, and neither they nor the refreshes after them wait, so the change sent
// next waits for the file alone.
TEST_P(HeldFile, RecordersFoundAgainAsStoredAreNotWrittenAndHoldNothingUp) {
    const std::string seed = std::string(kSeed) +
                             "INSERT INTO devices(mac, alias, model_number, connection) VALUES "
                             "('AA:00:00:00:00:02', 'Biuro', 513, 3);";
    const char* const devices = "SELECT mac || '|' || alias || '|' || model_number || '|' || connection FROM devices";
    HeldWorker run(seed, GetParam());
    run.start();
    const std::vector<std::string> seeded = run.rows(devices);
    ASSERT_NO_FATAL_FAILURE(run.hold_until("change_not_stored", devices));
    const auto sent = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point told;
    // Held until the new worker is told as not stored.
    run.sink->on_post = [inner = run.sink->on_post, &told, &run](const std::string& kind) {
        if (kind != "change_not_stored" || !run.sink->answers().back().starts_with("change_not_stored:AddWorker"))
            return;
        told = std::chrono::steady_clock::now();
        inner(kind);
    };
    // The USB recorder plugged in again, its alias read over USB and saved once more in its popup,
    // the network recorder found three times (once with the variant number of its model).
    for (db::DbCommand command :
         {db::DbCommand{InsertMac{"AA:00:00:00:00:01", 513, 2}}, {UpdateAlias{"AA:00:00:00:00:01", "Hala"}},
          {UpdateAlias{"AA:00:00:00:00:01", "Hala", 1}}, {InsertMac{"AA:00:00:00:00:01", 0, 1}},
          {InsertMac{"AA:00:00:00:00:02", 513, 3}}, {InsertMac{"AA:00:00:00:00:02", 515, 3}},
          {InsertMac{"AA:00:00:00:00:02", 513, 3}}})
        run.send(command);
    run.send(AddWorker{{"Ewa", "Kos", "", ""}});
    ASSERT_TRUE(run.finish().ok());
    EXPECT_EQ(run.sink->answers(),
              (std::vector<std::string>{"alias_stored:#1 AA:00:00:00:00:01 stored", "change_not_stored:AddWorker|Ewa Kos|busy"}));
    // One wait of 5 s, not one more for each of the seven reports.
    EXPECT_LT(told - sent, std::chrono::seconds(15));
    EXPECT_EQ(run.rows_when_told, seeded);
    EXPECT_EQ(run.rows(devices), seeded);
    EXPECT_EQ(run.sink->last_devices(), (std::vector<db::DeviceRow>{{"AA:00:00:00:00:02", "Biuro", 513, 3},
                                                                    {"AA:00:00:00:00:01", "Hala", 513, 2}}));
}

// A recorder's delete the held file refused leaves the recorders shown as they are, and those
// found again afterwards, the file still held, are not written either.
TEST(HeldFileRecorders, ARefusedDeleteKeepsTheRecordersShownAndFoundAgainAsStored) {
    HeldWorker run(kSeed, Hold::exclusive);
    run.start();
    const std::vector<db::DeviceRow> shown = run.sink->last_devices();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(run.hold_until("change_not_stored", "SELECT mac FROM devices"));
    // Held until the new worker is told as not stored.
    run.sink->on_post = [inner = run.sink->on_post, &run](const std::string& kind) {
        if (kind == "change_not_stored" && run.sink->answers().back().starts_with("change_not_stored:AddWorker"))
            inner(kind);
    };
    run.send(DeleteDevice{"AA:00:00:00:00:01"});
    run.send(InsertMac{"AA:00:00:00:00:01", 513, 2});
    run.send(AddWorker{{"Ewa", "Kos", "", ""}});
    ASSERT_TRUE(run.finish().ok());
    EXPECT_EQ(run.sink->answers(), (std::vector<std::string>{"change_not_stored:DeleteRecorder|AA:00:00:00:00:01|busy",
                                                             "change_not_stored:AddWorker|Ewa Kos|busy"}));
    EXPECT_EQ(run.sink->last_devices(), shown);
    EXPECT_EQ(run.rows("SELECT mac FROM devices"), std::vector<std::string>{"AA:00:00:00:00:01"});
}

// A recorder row as "mac|alias|model|connection".
constexpr const char* kRecorders =
    "SELECT mac || '|' || IFNULL(alias, '') || '|' || model_number || '|' || IFNULL(connection, 0) FROM devices "
    "ORDER BY mac";

// Another program changes a recorder's row while the worker waits for its next command: the USB
// link's next reports (the recorder plugged in, its alias read) are decided on what the file holds
// then, so each writes what the change undid, and the rows posted are the file's.
TEST(HeldFileRecorders, ReportsAfterAnotherProgramsChangeAreDecidedOnTheFile) {
    const struct {
        const char* what;
        const char* change;
    } cases[] = {
        {"its row deleted", "DELETE FROM devices WHERE mac = 'AA:00:00:00:00:01'"},
        {"its model set to 0", "UPDATE devices SET model_number = 0 WHERE mac = 'AA:00:00:00:00:01'"},
        {"its alias changed", "UPDATE devices SET alias = 'Inna' WHERE mac = 'AA:00:00:00:00:01'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeldWorker run(kSeed, Hold::exclusive);
        run.start();
        ASSERT_NO_FATAL_FAILURE(run.change(c.change));
        run.send(InsertMac{"AA:00:00:00:00:01", 513, 2});
        run.send(UpdateAlias{"AA:00:00:00:00:01", "Hala"});
        ASSERT_TRUE(run.finish().ok());
        EXPECT_EQ(run.rows(kRecorders), std::vector<std::string>{"AA:00:00:00:00:01|Hala|513|2"});
        EXPECT_EQ(run.sink->last_devices(), (std::vector<db::DeviceRow>{{"AA:00:00:00:00:01", "Hala", 513, 2}}));
    }
}

// The leaf page of the table `table` that holds its lowest row ids, found through dbstat, then its
// page type overwritten, and another program's change so that every connection reads the file anew:
// a read of the table goes through its later pages, then stops at that one.
void damage_first_leaf(const fs::path& file, const std::string& table) {
    std::int64_t page = 0, page_size = 0;
    {
        auto conn = db::Database::open(file);
        ASSERT_TRUE(conn.ok());
        auto size = db::query_int64(*conn, "PRAGMA page_size");
        auto leaf = db::query_int64(*conn,
                                    "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path LIMIT 1",
                                    table);
        ASSERT_TRUE(size.ok() && *size && leaf.ok() && *leaf);
        page = **leaf;
        page_size = **size;
        auto pages = db::query_int64(*conn, "SELECT COUNT(*) FROM dbstat WHERE name = ?1 AND pagetype = 'leaf'", table);
        ASSERT_TRUE(pages.ok() && *pages && **pages > 2) << "the table spans several leaves";
    }
    {
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(static_cast<std::streamoff>((page - 1) * page_size));
        out.put('\x00');  // no valid b-tree page type
    }
    auto conn = db::Database::open(file);
    ASSERT_TRUE(conn.ok());
    ASSERT_TRUE(conn->exec("UPDATE workers SET position = position").ok());
}

// The recorder rows read again after a recorder's write stop part-way (a damaged page of the
// table): the rows read up to there are no list of the recorders, so none are posted and the view
// keeps those it shows; the failure is logged.
TEST(HeldFileRecorders, ARecorderReadThatStopsPartWayPostsNoRows) {
    const std::string seed = std::string(kSeed) +
                             "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 301) "
                             "INSERT INTO devices(mac, alias, model_number, connection) "
                             "SELECT printf('AA:00:00:00:%02X:%02X', i / 256, i % 256), printf('%0100d', i), 513, 2 "
                             "FROM n;";
    LogCapture log;
    HeldWorker run(seed, Hold::exclusive);
    run.start();
    const std::vector<db::DeviceRow> shown = run.sink->last_devices();
    ASSERT_EQ(shown.size(), 301u);
    ASSERT_NO_FATAL_FAILURE(damage_first_leaf(run.file, "devices"));
    run.send(InsertMac{"AA:00:00:00:FF:FF", 513, 2});
    ASSERT_TRUE(run.finish().ok());
    EXPECT_TRUE(log.contains("Wykryto urządzenie: AA:00:00:00:FF:FF")) << "the write went through";
    EXPECT_TRUE(log.contains("[ERROR] Błąd zapytania o urządzenia: database disk image is malformed"));
    const std::vector<db::DeviceRow> last = run.sink->last_devices();
    EXPECT_TRUE(last == shown) << "a read that stopped part-way posted " << last.size() << " rows";
}

// The worker's own change, then the file held before the refresh after it could read the recorder
// rows again: a recorder's delete the held file refuses posts no rows it could not read, and the
// view keeps the recorders it shows.
TEST_P(HeldFile, ARefusedRecorderDeleteAfterAnUnreadRefreshLeavesTheRecordersShown) {
    HeldWorker run(kSeed, GetParam());
    run.start();
    const std::vector<db::DeviceRow> shown = run.sink->last_devices();
    ASSERT_EQ(shown.size(), 1u);
    // Held from the new worker's answer until the refresh after the refused delete.
    bool refused = false;
    run.sink->on_post = [&](const std::string& kind) {
        if (kind == "worker_added") run.hold();
        if (kind == "change_not_stored") refused = true;
        if (kind == "snapshot" && refused) run.release();
    };
    run.send(AddWorker{{"Ewa", "Kos", "", ""}});
    run.send(DeleteDevice{"AA:00:00:00:00:01"});
    ASSERT_TRUE(run.finish().ok());
    EXPECT_EQ(run.sink->answers(), (std::vector<std::string>{"worker_added:3:Ewa Kos",
                                                             "change_not_stored:DeleteRecorder|AA:00:00:00:00:01|busy"}));
    EXPECT_EQ(run.sink->last_devices(), shown);
    EXPECT_EQ(run.rows("SELECT mac FROM devices"), std::vector<std::string>{"AA:00:00:00:00:01"});
}

// A new recorder the held file refused is told once and stored once the file is free, with no
// report sent again: its row with the alias the USB link read from it, and the highest connection
// reported, a network peer's model not taking the place of the one read over USB. Its later reports
// and the alias, sent while the file is held, wait for nothing and are told no more.
TEST_P(HeldFile, ARefusedRecorderIsStoredOnceTheFileIsFreeAndItsLaterReportsWaitForNothing) {
    LogCapture log;
    HeldWorker run(kSeed, GetParam());
    run.start();
    const std::string mac = "AA:00:00:00:00:07";
    ASSERT_NO_FATAL_FAILURE(run.hold_until("change_not_stored", kRecorders));  // the new worker's
    for (db::DbCommand command : {db::DbCommand{InsertMac{mac, 513, 2}}, {UpdateAlias{mac, "Rampa"}},
                                  {InsertMac{mac, 512, 3}}, {InsertMac{mac, 0, 1}}, {AddWorker{{"Ewa", "Kos", "", ""}}}})
        run.send(command);
    const db::DeviceRow stored{mac, "Rampa", 513, 3};
    const auto posted = [&] {
        const auto rows = run.sink->last_devices();
        return std::find(rows.begin(), rows.end(), stored) != rows.end();
    };
    EXPECT_TRUE(HeldWorker::wait_for(posted)) << "the recorder's rows are posted";
    ASSERT_TRUE(run.finish().ok());
    EXPECT_EQ(run.sink->answers(), (std::vector<std::string>{"recorder_not_stored:" + mac + "|513/2|busy",
                                                             "change_not_stored:AddWorker|Ewa Kos|busy"}));
    const auto recorder_told = run.sink->posted_at("recorder_not_stored");
    const auto worker_told = run.sink->posted_at("change_not_stored:AddWorker");
    ASSERT_TRUE(recorder_told && worker_told);
    // The add's own wait of 5 s, and none for the recorder's later reports.
    EXPECT_LT(*worker_told - *recorder_told, std::chrono::seconds(9));
    EXPECT_EQ(run.rows_when_told, HeldWorker(kSeed, GetParam()).rows(kRecorders)) << "nothing stored while held";
    EXPECT_EQ(run.rows(kRecorders),
              (std::vector<std::string>{"AA:00:00:00:00:01|Hala|513|2", "AA:00:00:00:00:07|Rampa|513|3"}));
    EXPECT_EQ(log.count("Wykryto urządzenie: " + mac), 1u);
    EXPECT_EQ(log.count("[ERROR] Błąd dodawania urządzenia do bazy: database is locked"), 1u) << "tried once while held";
}

// Stored recorders whose reports the held file refused wait to be written; a new one waits beside
// them. Just as the file is freed the user saves one's alias in its popup, or deletes the other from
// its card: the retry that stores the waiting reports (the new recorder's row proves it has run)
// leaves the user's alias and brings no deleted row back, and the rows posted are the file's. An
// alias save the held file refused too leaves the stored alias, not the one read at the plug.
TEST_P(HeldFile, AKeptReportNeverUndoesTheUsersAliasOrDeleteMadeAsTheFileIsFreed) {
    const std::string seed = std::string(kSeed) +
                             "INSERT INTO devices(mac, alias, model_number, connection) VALUES "
                             "('AA:00:00:00:00:02', 'Biuro', 513, 2);";
    const std::string fresh = "AA:00:00:00:00:07";
    const struct {
        const char* what;
        std::vector<db::DbCommand> reports;  // what the links report while the file is held
        db::DbCommand user;                   // the user's command, sent as the file is freed
        std::string answer;                   // its answer, "" for none
        std::vector<std::string> stored;      // the recorder rows afterwards
        bool refused = false;                 // the file is freed only once the answer has come
    } cases[] = {
        {"an alias saved", {InsertMac{"AA:00:00:00:00:01", 512, 2}, UpdateAlias{"AA:00:00:00:00:01", "Hala"}},
         UpdateAlias{"AA:00:00:00:00:01", "Trzeci", 1}, "alias_stored:#1 AA:00:00:00:00:01 stored",
         {"AA:00:00:00:00:01|Trzeci|512|2", "AA:00:00:00:00:02|Biuro|513|2", fresh + "||513|2"}},
        {"a recorder deleted", {InsertMac{"AA:00:00:00:00:02", 513, 3}}, DeleteDevice{"AA:00:00:00:00:02"}, "",
         {"AA:00:00:00:00:01|Hala|513|2", fresh + "||513|2"}},
        {"an alias save refused", {InsertMac{"AA:00:00:00:00:01", 512, 2}, UpdateAlias{"AA:00:00:00:00:01", "Rampa"}},
         UpdateAlias{"AA:00:00:00:00:01", "Trzeci", 1}, "alias_stored:#1 AA:00:00:00:00:01 busy",
         {"AA:00:00:00:00:01|Hala|512|2", "AA:00:00:00:00:02|Biuro|513|2", fresh + "||513|2"}, true},
    };
    std::vector<std::unique_ptr<HeldWorker>> runs;
    for (const auto& c : cases) {
        auto& run = *runs.emplace_back(std::make_unique<HeldWorker>(seed, GetParam()));
        run.start();
        ASSERT_NO_FATAL_FAILURE(run.hold());
        run.send(InsertMac{fresh, 513, 2});
        for (const db::DbCommand& report : c.reports) run.send(report);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        HeldWorker& run = *runs[i];
        SCOPED_TRACE(c.what);
        const auto refusals = [&] {
            std::size_t told = 0;
            for (const auto& post : run.sink->answers()) told += post.starts_with("recorder_not_stored");
            return told;
        };
        ASSERT_TRUE(HeldWorker::wait_for([&] { return refusals() == 2; })) << "both recorders wait";
        run.send(c.user);
        if (c.refused) {
            ASSERT_TRUE(HeldWorker::wait_for([&] {
                const auto answers = run.sink->answers();
                return std::find(answers.begin(), answers.end(), c.answer) != answers.end();
            }));
        }
        run.release();
        const auto stored_by_retry = [&] {
            const auto rows = run.sink->last_devices();
            return std::any_of(rows.begin(), rows.end(), [&](const db::DeviceRow& row) { return row.mac == fresh; });
        };
        ASSERT_TRUE(HeldWorker::wait_for(stored_by_retry)) << "the waiting reports are stored";
        ASSERT_TRUE(run.finish().ok());
        if (!c.answer.empty()) {
            EXPECT_EQ(run.sink->answers().back(), c.answer);
        }
        EXPECT_EQ(run.rows(kRecorders), c.stored);
        std::vector<std::string> shown;
        for (const db::DeviceRow& row : run.sink->last_devices())
            shown.push_back(row.mac + "|" + row.alias + "|" + std::to_string(row.model_number) + "|" +
                            std::to_string(row.connection));
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.stored) << "the rows shown are the file's";
    }
}

// A network recorder whose report would change its row is reported every second or so through a
// long hold: after the first refusal its reports hold nothing up, so a worker added meanwhile is
// told within about one wait of 5 s, and once the file is free the recorder is stored.
TEST_P(HeldFile, ARecorderReportedThroughALongHoldHoldsUpNoChange) {
    HeldWorker run(kSeed, GetParam());
    run.start();
    ASSERT_NO_FATAL_FAILURE(run.hold());
    const auto held_at = std::chrono::steady_clock::now();
    std::atomic<int> reports = 0;
    std::atomic<bool> reporting = true;
    std::thread discovery([&] {
        for (; reporting; ++reports) {
            run.send(InsertMac{"AA:00:00:00:00:01", 513, 3});
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        }
    });
    // Added after the recorder's refusal, a few reports later.
    ASSERT_TRUE(HeldWorker::wait_for([&] { return run.sink->posted_at("recorder_not_stored").has_value(); }));
    const int told_at_report = reports;
    ASSERT_TRUE(HeldWorker::wait_for([&] { return reports >= told_at_report + 3; }));
    const auto sent = std::chrono::steady_clock::now();
    run.send(AddWorker{{"Ewa", "Kos", "", ""}});
    ASSERT_TRUE(HeldWorker::wait_for([&] { return run.sink->posted_at("change_not_stored:AddWorker").has_value(); }));
    EXPECT_LT(*run.sink->posted_at("change_not_stored:AddWorker") - sent, std::chrono::seconds(9));
    // The hold lasts its 25 s, the recorder reported throughout.
    std::this_thread::sleep_until(held_at + std::chrono::seconds(25));
    run.release();
    const auto stored = [&] { return run.sink->last_devices() == std::vector<db::DeviceRow>{{"AA:00:00:00:00:01", "Hala", 513, 3}}; };
    EXPECT_TRUE(HeldWorker::wait_for(stored));
    reporting = false;
    discovery.join();
    ASSERT_TRUE(run.finish().ok());
    std::vector<std::string> tellings;
    for (const auto& post : run.sink->answers())
        if (post.find("_not_stored:") != std::string::npos) tellings.push_back(post);
    EXPECT_EQ(tellings, (std::vector<std::string>{"recorder_not_stored:AA:00:00:00:00:01|513/3|busy",
                                                  "change_not_stored:AddWorker|Ewa Kos|busy"}));
    EXPECT_EQ(run.rows(kRecorders), std::vector<std::string>{"AA:00:00:00:00:01|Hala|513|3"});
}

// Between two commands the worker re-reads what the window shows. With the file held from reads it
// shows the lists it read last, the names too, gives up the rest of the reading after the first
// wait; with reads going on it shows what is stored. Either way it goes on with the next command
// once the file is free.
TEST_P(HeldFile, TheRefreshBetweenCommandsKeepsTheListsReadLastAndTheWorkerGoesOn) {
    LogCapture log;
    HeldWorker run(kSeed, GetParam());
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
    if (GetParam() == Hold::exclusive) {
        EXPECT_TRUE(log.contains("[ERROR] Błąd wykonania zapytania list_names: database is locked"));
        EXPECT_FALSE(log.contains("list_tags")) << "the rest of the reading waits for the next turn";
    } else {
        EXPECT_FALSE(log.contains("database is locked")) << "reads go on";
    }
    EXPECT_EQ(run.rows("SELECT first_name FROM workers ORDER BY id"), (std::vector<std::string>{"Anna", "Jan", "Ewa"}));
    EXPECT_EQ(run.sink->last_snapshot().workers.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldFile, ::testing::ValuesIn(kHolds), hold_name);

// Held as a program with an unsaved change holds it (the worker reads but cannot write): the
// download stops at the first row the file refuses, as each of the others would wait the whole
// wait again, and is told once as not stored.
TEST(HeldFileDownload, TriesNoRowAfterOneTheHeldFileRefused) {
    LogCapture log;
    HeldWorker run(kSeed, Hold::unsaved_change);
    run.start();
    auto holder = db::Database::open(run.file);
    ASSERT_TRUE(holder.ok());
    ASSERT_TRUE(holder->exec("BEGIN IMMEDIATE; UPDATE workers SET position = 'Brama' WHERE id = 1").ok());
    run.send(RegisterEvents{513,
                            {{"2025-01-03T07:00:00Z", "Start", "RFID", "00DD000001"},
                             {"2025-01-03T08:00:00Z", "Start", "RFID", "00DD000002"},
                             {"2025-01-03T09:00:00Z", "Start", "RFID", "00DD000003"}},
                            "AA:00:00:00:00:01"});
    const auto told = [&] {
        for (const auto& post : run.sink->answers())
            if (post.starts_with("events_not_stored")) return true;
        return false;
    };
    for (int waited = 0; !told() && waited < 60000; waited += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(holder->exec("ROLLBACK").ok());
    ASSERT_TRUE(run.finish().ok());
    EXPECT_EQ(log.count("database is locked"), 1u) << "one row tried";
    std::vector<std::string> tellings;
    for (const auto& post : run.sink->answers())
        if (post.starts_with("events_not_stored")) tellings.push_back(post);
    EXPECT_EQ(tellings, std::vector<std::string>{"events_not_stored:AA:00:00:00:00:01|0/3|busy"});
    EXPECT_EQ(run.rows("SELECT COUNT(*) FROM events"), std::vector<std::string>{"3"});
}

}  // namespace
}  // namespace quorv::test
