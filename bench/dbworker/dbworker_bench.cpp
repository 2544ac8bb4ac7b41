// Storing fetched events against a bare prepared INSERT OR IGNORE loop (the floor, printed beside
// the storing and the whole command as floor_ms and x_floor), a burst of InsertMac commands
// through the running worker, on a database that already holds 100,000 or 500,000 events, and the
// import of a file of 500,000 events over a live database of as many, written by the program or by
// an older version, also with a backup first and the recorders kept, in three timed parts, with its
// check of the chosen file alone, and of that file with the journal of an unfinished write beside it.
// Run: ./build/bench/bench_dbworker
#include "../support/floor.h"
#include "common/channel.h"
#include "common/log.h"
#include "db/backup_files.h"
#include "db/chosen_file_check.h"
#include "db/command_handlers.h"
#include "db/db_worker.h"
#include "db/fetched_events.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "db/sqlite.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

namespace quorv::db {
namespace {

constexpr int kTags = 100;
constexpr const char* kRecorder = "AA:00:00:00:00:01";

void must(const Status& status) {
    if (!status) throw std::runtime_error(status.error().message);
}

// A Documents folder whose quorv.db is reset from a template holding `stored_events` events.
class BenchFolder {
public:
    explicit BenchFolder(int stored_events) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        documents_ = pattern;
        std::filesystem::create_directories(documents_ / "Brannomark");
        template_ = documents_ / "template.db";
        auto db = open_database(template_);
        if (!db) throw std::runtime_error(db.error().message);
        must(db->exec(
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)"
            " INSERT INTO workers (first_name, last_name, position, department)"
            " SELECT 'Imię' || i, 'Nazwisko' || i, 'Stanowisko', 'Dział' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(kTags) +
            ")"
            " INSERT INTO cards (token, worker_id) SELECT printf('%010d', i), 1 + (i % 50) FROM n;"
            "INSERT INTO devices (mac, alias, model_number, connection) VALUES ('" +
            std::string(kRecorder) +
            "', 'Hala', 513, 2);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(stored_events) +
            ")"
            " INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source)"
            " SELECT 1 + (i % " +
            std::to_string(kTags) +
            "), 1, strftime('%Y-%m-%dT%H:%M:%SZ', '2015-01-01', '+' || (i * 300) || ' seconds'), 'RFID',"
            " CASE i % 3 WHEN 0 THEN 'Start' WHEN 1 THEN 'Stop' ELSE 'Break' END, 'USB' FROM n;"
            "COMMIT;"));
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(documents_, ec);
    }

    const std::filesystem::path& documents() const { return documents_; }
    std::filesystem::path live() const { return database_path(documents_); }
    // The file the live one is reset from, as a file chosen for an import.
    const std::filesystem::path& chosen() const { return template_; }

    // That file as an older version wrote it, or another tool: without the program's three event
    // indexes, which the import builds once the file is copied in.
    const std::filesystem::path& older() {
        if (!older_.empty()) return older_;
        older_ = documents_ / "older.db";
        std::filesystem::copy_file(template_, older_);
        auto db = Database::open(older_);
        if (!db) throw std::runtime_error(db.error().message);
        std::string drop;
        for (const auto& index : event_indexes()) drop += "DROP INDEX " + std::string(index.name) + ";";
        must(db->exec(drop + "VACUUM;"));
        return older_;
    }

    // That file with the journal of a write of every event that its program never finished beside
    // it: the pair as a copy of the folder taken in the middle of the write holds it.
    const std::filesystem::path& half_written() {
        if (!half_written_.empty()) return half_written_;
        const std::filesystem::path writing = documents_ / "writing.db";
        std::filesystem::copy_file(template_, writing);
        auto db = Database::open(writing);
        if (!db) throw std::runtime_error(db.error().message);
        must(db->exec("PRAGMA cache_size = 100; BEGIN; UPDATE events SET event_source = 'APP'"));
        half_written_ = documents_ / "half-written.db";
        std::filesystem::copy_file(writing, half_written_);
        std::filesystem::copy_file(writing.string() + "-journal", half_written_.string() + "-journal");
        return half_written_;
    }

    void reset() const {
        std::filesystem::copy_file(template_, live(), std::filesystem::copy_options::overwrite_existing);
    }

    static BenchFolder& with_events(int stored_events) {
        static std::map<int, std::unique_ptr<BenchFolder>> folders;
        auto& folder = folders[stored_events];
        if (!folder) folder = std::make_unique<BenchFolder>(stored_events);
        return *folder;
    }

private:
    std::filesystem::path documents_;
    std::filesystem::path template_;
    std::filesystem::path half_written_;
    std::filesystem::path older_;
};

// New events for the stored tags, one per minute from 2026 on.
std::vector<FetchedEvent> fetched_rows(int count) {
    std::vector<FetchedEvent> rows;
    rows.reserve(static_cast<std::size_t>(count));
    static const char* const markers[] = {"Start", "Stop", "Break", "Remote"};
    for (int i = 0; i < count; ++i) {
        char at[32];
        std::snprintf(at, sizeof at, "2026-%02d-%02dT%02d:%02d:00Z", 1 + (i / 40000) % 12, 1 + (i / 1440) % 28,
                      (i / 60) % 24, i % 60);
        char token[16];
        std::snprintf(token, sizeof token, "%010d", 1 + i % kTags);
        rows.push_back({at, markers[i % 4], "RFID", token});
    }
    return rows;
}

Database open_live(const BenchFolder& folder) {
    auto db = Database::open(folder.live());
    if (!db) throw std::runtime_error(db.error().message);
    must(db->exec("PRAGMA foreign_keys = ON"));
    return std::move(*db);
}

// The floor: the same rows with their tag ids known, one prepared INSERT OR IGNORE in one transaction.
void bare_insert_loop(Database& db, const std::vector<FetchedEvent>& rows) {
    must(db.exec("BEGIN"));
    auto insert = db.prepare(
        "INSERT OR IGNORE INTO events (occurred_at, event_type, event_marker, event_source, device_id, card_id) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!insert) throw std::runtime_error(insert.error().message);
    for (const auto& row : rows) {
        insert->reset();
        const std::int64_t card_id = std::stoll(row.token);
        must(insert->bind_all(row.occurred_at, row.event_type, row.event_marker, "USB", 1, card_id));
        must(insert->run());
    }
    must(db.exec("COMMIT"));
}

// The bare loop's fastest time for that many rows into that many stored events, measured once per run.
double bare_insert_seconds(int fetched, int stored) {
    static std::map<std::pair<int, int>, double> floors;
    if (auto known = floors.find({fetched, stored}); known != floors.end()) return known->second;
    const auto rows = fetched_rows(fetched);
    const BenchFolder& folder = BenchFolder::with_events(stored);
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        folder.reset();
        Database db = open_live(folder);
        best = std::min(best, bench::fastest_seconds([&] { bare_insert_loop(db, rows); }, 1));
    }
    return floors[{fetched, stored}] = best;
}

// range(0) rows fetched, range(1) events stored before.
void BM_StoreFetchedEvents(benchmark::State& state) {
    const int fetched = static_cast<int>(state.range(0));
    const BenchFolder& folder = BenchFolder::with_events(static_cast<int>(state.range(1)));
    const double floor = bare_insert_seconds(fetched, static_cast<int>(state.range(1)));
    const auto rows = fetched_rows(fetched);
    bench::IterationClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        folder.reset();
        Database db = open_live(folder);
        state.ResumeTiming();
        clock.start();
        if (!insert_device_events(db, rows, kRecorder, {513, 2}).status) state.SkipWithError("store failed");
        clock.stop();
    }
    bench::report_floor(state, clock.total(), floor);
    state.SetItemsProcessed(state.iterations() * fetched);
}

void BM_BareInsertLoop(benchmark::State& state) {
    const auto rows = fetched_rows(static_cast<int>(state.range(0)));
    const BenchFolder& folder = BenchFolder::with_events(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        folder.reset();
        Database db = open_live(folder);
        state.ResumeTiming();
        bare_insert_loop(db, rows);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Counts the snapshots the worker posts and remembers when the last one arrived.
class TimingSink : public DbUiSink {
public:
    bool snapshot(DbSnapshot) override {
        std::lock_guard lock(mutex_);
        ++snapshots_;
        last_ = std::chrono::steady_clock::now();
        changed_.notify_all();
        return true;
    }
    // Waits until `count` snapshots arrived; returns when the last of them did.
    std::chrono::steady_clock::time_point wait_for(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return snapshots_ >= count; });
        return last_;
    }
    bool workers_and_tags(DbWorkersAndTags) override { return true; }
    bool database_unreadable(UnreadableDatabase) override { return true; }
    bool devices(std::vector<DeviceRow>) override { return true; }
    bool worker_added(std::int64_t, std::string, std::int32_t) override { return true; }
    bool worker_selection_cleared(RowChoices) override { return true; }
    bool worker_edited(ListedWorker, RowChoices) override { return true; }
    bool worker_edit_answered(std::int32_t) override { return true; }
    bool tag_selected(std::string, RowChoices) override { return true; }
    bool tag_selection_cleared(RowChoices) override { return true; }
    bool tag_has_events(std::string) override { return true; }
    bool tag_delete_blocked(std::string) override { return true; }
    bool add_event_tags(std::int64_t, std::vector<std::string>) override { return true; }
    bool worker_events_counted(std::int64_t, std::int32_t) override { return true; }
    bool device_events_counted(std::string, std::int32_t) override { return true; }
    bool events_registered(std::int32_t) override { return true; }
    bool events_not_stored(std::string, std::int32_t, std::int32_t, StoreFailure) override { return true; }
    bool event_shown(std::int64_t, RowChoices) override { return true; }
    bool event_brought_back(std::int64_t, std::int64_t, RowChoices) override { return true; }
    bool database_counts(std::int32_t, std::int32_t, std::int32_t) override { return true; }
    bool import_db_progress(std::int32_t percent) override {
        const auto now = std::chrono::steady_clock::now();
        if (!copy_began) copy_began = now;
        if (percent >= 100) copy_ended = now;
        return true;
    }
    bool import_db_done(std::int32_t, std::int32_t, std::int32_t, std::optional<ImportUnfinished>) override {
        import_done = std::chrono::steady_clock::now();
        return true;
    }
    bool import_db_failed(ImportFailure) override { return true; }
    bool workers_import_summary(WorkersImportSummary) override { return true; }
    bool workers_import_format_error() override { return true; }
    bool workers_import_not_stored(std::string, WorkersImportCounts, StoreFailure) override { return true; }
    bool report_rows(std::vector<report::ReportRow>, std::optional<std::string>, std::uint64_t) override {
        return true;
    }
    bool report_not_written(std::string, platform::FileFailure) override { return true; }
    bool separate_reports_not_written(report::SeparateReports) override { return true; }
    bool report_without_logo(std::string) override { return true; }
    bool export_not_written(std::string, platform::FileFailure) override { return true; }
    bool alias_stored(const db::cmd::UpdateAlias&, std::optional<db::StoreFailure>) override { return true; }
    bool change_not_stored(Change, std::string, StoreFailure) override { return true; }
    bool recorder_not_stored(DeviceRow, StoreFailure) override { return true; }
    bool device_type_checked(std::int32_t, std::uint64_t) override { return true; }

    // The import's posts on the importing thread: its copy's first and last figure, its result.
    std::optional<std::chrono::steady_clock::time_point> copy_began, copy_ended, import_done;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int snapshots_ = 0;
    std::chrono::steady_clock::time_point last_;
};

// The whole command: storing, the reload of the stored + N events and the posts.
void BM_RegisterEventsCommand(benchmark::State& state) {
    const int fetched = static_cast<int>(state.range(0));
    const BenchFolder& folder = BenchFolder::with_events(static_cast<int>(state.range(1)));
    const double floor = bare_insert_seconds(fetched, static_cast<int>(state.range(1)));
    const auto rows = fetched_rows(fetched);
    bench::IterationClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        folder.reset();
        DbWorkerState worker{.conn = open_live(folder), .ui = std::make_shared<TimingSink>()};
        cmd::RegisterEvents command{513, rows, kRecorder};
        state.ResumeTiming();
        clock.start();
        must(handle(command, worker));
        clock.stop();
    }
    bench::report_floor(state, clock.total(), floor);
}

// A recorder link reports the same recorder 100 times; the first report is new. range(0) events stored.
void BM_InsertMacBurst(benchmark::State& state) {
    constexpr int kBurst = 100;
    const BenchFolder& folder = BenchFolder::with_events(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        folder.reset();
        auto sink = std::make_shared<TimingSink>();
        auto [sender, receiver] = make_channel<DbCommand>();
        std::thread worker([&, receiver = std::move(receiver)]() mutable {
            (void)db_worker_loop(std::move(receiver), sink, folder.documents());
        });
        sink->wait_for(2);  // the start's snapshot and the first turn's
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBurst; ++i) static_cast<void>(sender.send(cmd::InsertMac{"BB:00:00:00:00:09", 513, 3}));
        const auto last = sink->wait_for(2 + kBurst);
        state.SetIterationTime(std::chrono::duration<double>(last - start).count());
        sender = {};
        worker.join();
    }
}

// The whole ImportDb command: its safety copy, the check and the copy of the chosen file, the
// reopening and the reload; without the backup and the kept recorders, or with both, as the import
// popup and the settings ask by default. range(0) events in both files. Imports `command`'s file over
// a live database reset from the template (Backups emptied), the import alone timed, with the
// seconds until the copy into the live database began (before_copy_s), of the copy (copy_s) and
// after it until the result (after_copy_s); the worker's state afterwards goes to `imported`.
void time_import(benchmark::State& state, const BenchFolder& folder, const cmd::ImportDb& command,
                 const std::function<void(benchmark::State&, DbWorkerState&)>& imported = {}) {
    using Counter = benchmark::Counter;
    const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };
    double before_copy = 0, copy = 0, after_copy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.reset();
        std::filesystem::remove_all(backups_folder(folder.documents()));
        auto sink = std::make_shared<TimingSink>();
        DbWorkerState worker{.conn = open_live(folder), .ui = sink, .documents = folder.documents()};
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        must(handle(cmd::ImportDb{command}, worker));
        state.PauseTiming();
        if (!sink->copy_began || !sink->copy_ended || !sink->import_done) {
            state.SkipWithError("the import did not copy the file and end in its done popup");
            break;
        }
        before_copy += seconds(started, *sink->copy_began);
        copy += seconds(*sink->copy_began, *sink->copy_ended);
        after_copy += seconds(*sink->copy_ended, *sink->import_done);
        if (imported) imported(state, worker);
        state.ResumeTiming();
    }
    state.counters["before_copy_s"] = Counter(before_copy, Counter::kAvgIterations);
    state.counters["copy_s"] = Counter(copy, Counter::kAvgIterations);
    state.counters["after_copy_s"] = Counter(after_copy, Counter::kAvgIterations);
}

// A file the program wrote (older 0) or an older one (older 1), imported as it is (kept 0) or, as the
// import popup and the settings ask by default, with a backup first and the recorders known before
// kept (kept 1).
void BM_ImportDatabase(benchmark::State& state) {
    BenchFolder& folder = BenchFolder::with_events(static_cast<int>(state.range(0)));
    const bool kept = state.range(2) != 0;
    time_import(state, folder, cmd::ImportDb{state.range(1) != 0 ? folder.older() : folder.chosen(), kept, kept});
}

// The import of the chosen file with the journal of an unfinished write of every event beside it,
// which is rolled back on a copy of the pair first.
void BM_ImportHalfWrittenDatabase(benchmark::State& state) {
    BenchFolder& folder = BenchFolder::with_events(static_cast<int>(state.range(0)));
    time_import(state, folder, cmd::ImportDb{folder.half_written()}, [](benchmark::State& state, DbWorkerState& worker) {
        auto as_before = worker.conn.prepare("SELECT COUNT(*) FROM events WHERE event_source = 'USB'");
        const auto row = as_before ? as_before->step() : Result<bool>(as_before.error());
        if (!row || !*row || as_before->int64(0) != state.range(0))
            state.SkipWithError("the file was not imported as it was before the write");
    });
}

// The import's reading of the chosen file before anything is written: its tables, every row and
// SQLite's check of every page.
void BM_ChosenFileCheck(benchmark::State& state) {
    const BenchFolder& folder = BenchFolder::with_events(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (check_chosen_file(folder.chosen()) != ChosenFileCheck{ChosenFile::sound})
            state.SkipWithError("the chosen file was refused");
}

void store_sizes(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"fetched", "stored"})
        ->Args({10000, 100000})
        ->Args({100000, 100000})
        ->Args({100000, 500000})
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_StoreFetchedEvents)->Apply(store_sizes);
BENCHMARK(BM_BareInsertLoop)->Apply(store_sizes);
BENCHMARK(BM_RegisterEventsCommand)->Apply(store_sizes);
BENCHMARK(BM_InsertMacBurst)->ArgName("stored")->Arg(100000)->Arg(500000)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportDatabase)->ArgNames({"events", "older", "kept"})->ArgsProduct({{500000}, {0, 1}, {0, 1}})
    ->Iterations(1)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportHalfWrittenDatabase)->ArgName("events")->Arg(500000)->Iterations(1)
    ->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChosenFileCheck)->ArgName("events")->Arg(500000)->Unit(benchmark::kMillisecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quorv::db

int main(int argc, char** argv) {
    quorv::log::set_quiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
