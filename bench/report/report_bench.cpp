// A year of 50 workers (about 50,000 events): the interval computation against the snapshot read of the
// same events, and every report file, the XLSX against libxlsxwriter writing the same cells in a bare loop.
// Run: ./build/bench/bench_report
#include "db/open_database.h"
#include "db/snapshot_queries.h"
#include "report/combined_report.h"
#include "report/detailed_report.h"
#include "report/intervals.h"
#include "report/report_format.h"
#include "report/summary_report.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace quorv::report {
namespace {

using namespace std::chrono;

constexpr int kWorkers = 50;
const Date kFrom{year(2025), January, day(1)};
const Date kTo{year(2025), December, day(31)};

void must(const Status& status) {
    if (!status) throw std::runtime_error(status.error().message);
}

std::string two(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// A database file of 50 workers with one tag each; every working day Start, Break, Start and Stop.
class YearOfEvents {
public:
    YearOfEvents() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorv-report-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        auto opened = db::open_database(folder_ / "quorv.db");
        if (!opened) throw std::runtime_error(opened.error().message);
        db_ = std::make_unique<db::Database>(std::move(opened).value());
        must(db_->exec("BEGIN"));
        must(db_->exec("INSERT INTO devices (mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:01', 'Hala', 513, 2)"));
        auto worker = db_->prepare("INSERT INTO workers (first_name, last_name, position, department) VALUES (?1, ?2, '', '')");
        auto card = db_->prepare("INSERT INTO cards (token, worker_id) VALUES (?1, ?2)");
        auto event = db_->prepare(
            "INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source) "
            "VALUES (?1, 1, ?2, 'RFID', ?3, 'USB')");
        if (!worker || !card || !event) throw std::runtime_error("prepare failed");
        for (int w = 1; w <= kWorkers; ++w) {
            names_.push_back("Imię" + std::to_string(w) + " Nazwisko" + std::to_string(w));
            must(worker->bind_all("Imię" + std::to_string(w), "Nazwisko" + std::to_string(w)));
            must(worker->run());
            worker->reset();
            must(card->bind_all(std::to_string(1000000 + w), std::int64_t(w)));
            must(card->run());
            card->reset();
            for (sys_days d = sys_days(kFrom); d <= sys_days(kTo); d += days(1)) {
                if (weekday(d).iso_encoding() > 5) continue;
                const std::string date = iso_date(Date(d)) + "T";
                const struct { int h, m; const char* marker; } day_events[] = {
                    {7, 50 + w % 10, "Start"}, {12, w % 30, "Break"}, {12, 30 + w % 30, "Start"}, {16, w % 60, "Stop"}};
                for (const auto& e : day_events) {
                    must(event->bind_all(std::int64_t(w), date + two(e.h) + ":" + two(e.m) + ":" + two(w % 60) + "Z",
                                         std::string(e.marker)));
                    must(event->run());
                    event->reset();
                }
            }
        }
        must(db_->exec("COMMIT"));
        auto loaded = db::load_events(*db_);
        if (!loaded) throw std::runtime_error(loaded.error().message);
        events_ = std::move(loaded).value();
    }
    ~YearOfEvents() {
        db_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    static YearOfEvents& get() {
        static YearOfEvents data;
        return data;
    }

    db::Database& db() { return *db_; }
    const std::vector<Event>& events() const { return events_; }
    const std::vector<std::string>& names() const { return names_; }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    ReportRequest request(const std::string& file) const {
        ReportRequest r;
        r.device_type = kMarkerModel;
        r.date_from = kFrom;
        r.date_to = kTo;
        r.work_limit = hours(8);
        r.max_break_warning = 25;
        r.count_break = true;
        r.break_time = 15;
        r.path = path(file);
        r.header = {"Firma Sp. z o.o.", "ul. Żółta 5, Gdańsk", "123-456-78-90", ""};
        return r;
    }

    std::vector<WorkerRows> rows_per_worker() const {
        std::vector<WorkerRows> out;
        const ReportRequest r = request("unused");
        const WorkerEvents events(events_);
        for (int w = 1; w <= kWorkers; ++w)
            out.emplace_back(names_[std::size_t(w - 1)], compute_worker_intervals(w, names_[std::size_t(w - 1)], events, r));
        return out;
    }

    std::vector<ReportRow> all_rows(int workers = kWorkers) const {
        std::vector<ReportRow> out;
        auto per_worker = rows_per_worker();
        for (int w = 0; w < workers; ++w)
            for (ReportRow& row : per_worker[std::size_t(w)].second) out.push_back(std::move(row));
        return out;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<db::Database> db_;
    std::vector<Event> events_;
    std::vector<std::string> names_;
};

void BM_SnapshotReadOfTheEvents(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    for (auto _ : state) {
        auto events = db::load_events(data.db());
        benchmark::DoNotOptimize(events);
    }
    state.counters["events"] = double(data.events().size());
}
BENCHMARK(BM_SnapshotReadOfTheEvents)->Unit(benchmark::kMillisecond);

void BM_ComputeAllWorkers(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (auto& [name, worker_rows] : data.rows_per_worker()) rows += worker_rows.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ComputeAllWorkers)->Unit(benchmark::kMillisecond);

void BM_SummaryCsv(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    const auto rows = data.all_rows();
    for (auto _ : state) {
        if (write_summary_report("", rows, data.request("s.csv"), 0)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_SummaryCsv)->Unit(benchmark::kMillisecond);

void BM_DetailedCsv(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    const auto rows = data.all_rows();
    for (auto _ : state) {
        if (write_detailed_report("", rows, data.request("d.csv"), 0)) state.SkipWithError("write failed");
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_DetailedCsv)->Unit(benchmark::kMillisecond);

void BM_DetailedXlsx(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    const auto rows = data.all_rows();
    for (auto _ : state) {
        if (write_detailed_report("", rows, data.request("d.xlsx"), 0)) state.SkipWithError("write failed");
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_DetailedXlsx)->Unit(benchmark::kMillisecond);

// The same cells as the detailed workbook, texts made beforehand, written by libxlsxwriter alone.
void BM_BareXlsxSameCells(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    auto rows = data.all_rows();
    sort_by_start(rows);
    std::vector<std::vector<std::string>> cells;
    cells.push_back({"Raport szczegółowy "});
    cells.push_back({format_report_date(kFrom, 0), format_report_date(kTo, 0)});
    cells.push_back({"Karta", "Data", "Od", "Do", "Aktywność", "Czas trwania", "Uwagi"});
    for (const ReportRow& row : rows) cells.push_back(detailed_line(row, 0));
    cells.push_back({});
    for (const char* label : {"PODSUMOWANIE", "Czas pracy (A)", "Czas przerw (B)", "Czas wyjść służbowych (C)",
                              "Całkowity czas pracy (A+B+C)"})
        cells.push_back({label, "00:00"});
    const std::string path = data.path("bare.xlsx");
    for (auto _ : state) {
        lxw_workbook* book = workbook_new(path.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Raport ");
        for (std::size_t r = 0; r < cells.size(); ++r)
            for (std::size_t c = 0; c < cells[r].size(); ++c)
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cells[r][c].c_str(), nullptr);
        if (workbook_close(book) != LXW_NO_ERROR) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_BareXlsxSameCells)->Unit(benchmark::kMillisecond);

void BM_CombinedXlsx(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    const auto workers = data.rows_per_worker();
    for (auto _ : state) {
        if (write_combined_report(workers, data.path("c.xlsx"), kFrom, kTo, 0)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_CombinedXlsx)->Unit(benchmark::kMillisecond);

// The summary PDF of `range(0)` workers' year joined into one report, as the combined PDF makes it:
// each day line carries the remarks of every worker of that day.
void BM_SummaryPdf(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    const auto rows = data.all_rows(int(state.range(0)));
    for (auto _ : state) {
        if (write_summary_report("", rows, data.request("s.pdf"), 0)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_SummaryPdf)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

// The detailed PDF of `range(0)` workers' year (1,000 intervals per worker, 40 pages per worker).
void BM_DetailedPdf(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    const auto rows = data.all_rows(int(state.range(0)));
    for (auto _ : state) {
        if (write_detailed_report("", rows, data.request("d.pdf"), 0)) state.SkipWithError("write failed");
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_DetailedPdf)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quorv::report

int main(int argc, char** argv) {
    setenv("QUORV_NO_OPEN", "1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
