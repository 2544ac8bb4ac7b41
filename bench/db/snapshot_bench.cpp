// Full snapshot read against a bare sqlite3 read of the same rows (the floor, printed beside the
// read as floor_ms and x_floor), and the opening of a large file, at 100,000 and 500,000 events.
// Run: ./build/bench/bench_db
#include "bench_data.h"
#include "../support/bare_select.h"
#include "../support/floor.h"
#include "common/log.h"
#include "db/open_database.h"
#include "db/reload_repairs.h"
#include "db/snapshot_queries.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace quorv::db {
namespace {

// The statements the snapshot runs, for the bare read.
constexpr const char* kSnapshotSelects[] = {
    "SELECT first_name, last_name FROM workers",
    "SELECT w.id, w.first_name, w.last_name, c.token FROM workers w LEFT JOIN cards c ON w.id = c.worker_id",
    "SELECT w.id, w.first_name, w.last_name, w.position, w.department, c.token FROM workers w "
    "LEFT JOIN cards c ON w.id = c.worker_id",
    "SELECT c.id, c.token, c.worker_id, w.first_name, w.last_name FROM cards c "
    "LEFT JOIN workers w ON c.worker_id = w.id ORDER BY (c.worker_id IS NULL), w.last_name, w.first_name, c.token",
    "SELECT e.id, e.card_id, c.worker_id, e.occurred_at, e.event_type, e.event_marker, e.event_source, "
    "w.first_name, w.last_name, c.token, d.model_number, d.alias, d.mac, d.connection FROM events e "
    "LEFT JOIN cards c ON e.card_id = c.id LEFT JOIN workers w ON c.worker_id = w.id "
    "LEFT JOIN devices d ON e.device_id = d.id ORDER BY occurred_at DESC",
};

void must(Status status) {
    if (!status) throw std::runtime_error(status.error().message);
}

// One database file per event count, built once through the real opening code.
class BenchDatabase {
public:
    explicit BenchDatabase(int events) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        auto db = open_database(folder_ / "quorv.db");
        if (!db) throw std::runtime_error(db.error().message);
        must(db->exec(bench::bench_data_sql(events)));
        db_ = std::make_unique<Database>(std::move(db).value());
    }
    ~BenchDatabase() {
        db_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    Database& db() { return *db_; }
    std::filesystem::path file() const { return folder_ / "quorv.db"; }

    static BenchDatabase& with_events(int events) {
        static std::map<int, std::unique_ptr<BenchDatabase>> cache;
        auto& entry = cache[events];
        if (!entry) entry = std::make_unique<BenchDatabase>(events);
        return *entry;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<Database> db_;
};

// The same five statements stepped with the C API, every column read, no records built.
void bare_select(sqlite3* db) {
    for (const char* sql : kSnapshotSelects) bench::bare_select(db, sql);
}

// The bare read's fastest time for that many events, measured once per run.
double bare_select_seconds(int events) {
    static std::map<int, double> floors;
    if (auto known = floors.find(events); known != floors.end()) return known->second;
    sqlite3* db = BenchDatabase::with_events(events).db().handle();
    return floors[events] = bench::fastest_seconds([db] { bare_select(db); });
}

void BM_SnapshotRead(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Database& db = BenchDatabase::with_events(size).db();
    const double floor = bare_select_seconds(size);
    bench::IterationClock clock;
    std::size_t events = 0;
    for (auto _ : state) {
        clock.start();
        auto names = list_names(db, 0);
        auto tags = list_tags(db);
        auto workers = load_workers(db);
        auto cards = load_cards(db);
        auto loaded = load_events(db);
        if (!workers || !cards || !loaded) state.SkipWithError("load failed");
        events = loaded ? loaded->size() : 0;
        benchmark::DoNotOptimize(names);
        benchmark::DoNotOptimize(tags);
        clock.stop();
    }
    bench::report_floor(state, clock.total(), floor);
    state.counters["events"] = static_cast<double>(events);
}

// What the worker does between two commands: the snapshot read with the two reload repairs.
void BM_SnapshotReload(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Database& db = BenchDatabase::with_events(size).db();
    const double floor = bare_select_seconds(size);
    bench::IterationClock clock;
    for (auto _ : state) {
        clock.start();
        auto names = list_names(db, 0);
        auto tags = list_tags(db);
        migrate_wifi_variant_model_numbers(db);
        auto workers = load_workers(db);
        auto cards = load_cards(db);
        auto loaded = load_events(db);
        if (!workers || !cards || !loaded || !cleanup_inconsistent_events(db, *loaded)) state.SkipWithError("reload failed");
        benchmark::DoNotOptimize(names);
        benchmark::DoNotOptimize(tags);
        clock.stop();
    }
    bench::report_floor(state, clock.total(), floor);
}

void BM_BareSelect(benchmark::State& state) {
    sqlite3* db = BenchDatabase::with_events(static_cast<int>(state.range(0))).db().handle();
    for (auto _ : state) bare_select(db);
}

// The opening at every start: schema check, repairs and indexes on a file already in shape.
void BM_OpenDatabase(benchmark::State& state) {
    const auto file = BenchDatabase::with_events(static_cast<int>(state.range(0))).file();
    for (auto _ : state) {
        auto db = open_database(file);
        if (!db) state.SkipWithError("open failed");
    }
}

void snapshot_sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_BareSelect)->Apply(snapshot_sizes);
BENCHMARK(BM_SnapshotRead)->Apply(snapshot_sizes);
BENCHMARK(BM_SnapshotReload)->Apply(snapshot_sizes);
BENCHMARK(BM_OpenDatabase)->Apply(snapshot_sizes);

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
