// A year of 50 workers (about 50,000 events): the interval computation against the snapshot read of the
// same events, also with the year the last of ten (about 500,000 events), and every report file, the
// XLSX against libxlsxwriter writing the same cells in a bare loop.
// Run: ./build/bench/bench_report
#include "../support/year_of_events.h"
#include "common/log.h"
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
using namespace quorv::report::bench;

// Times only the load: the data set for this number of years is built by get on its first use,
// ahead of the loop, and later benchmarks with the same argument reuse it. The events counter
// comes from the copy loaded when the set was built, not from the timed reads.
void BM_SnapshotReadOfTheEvents(benchmark::State& state) {
    auto& data = YearOfEvents::get(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto events = db::load_events(data.db());
        benchmark::DoNotOptimize(events);
    }
    state.counters["events"] = double(data.events().size());
}
BENCHMARK(BM_SnapshotReadOfTheEvents)->ArgName("years")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Each pass runs rows_per_worker afresh, so the timing covers grouping the events by worker,
// computing all 50 workers' intervals and freeing the result. With ten years of events the request
// still asks for 2025 alone, so the extra cost is that of events outside the period.
void BM_ComputeAllWorkers(benchmark::State& state) {
    auto& data = YearOfEvents::get(static_cast<int>(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state) {
        // Cleared on every pass so that the counter shows the rows of one computation, not a sum
        // over the iterations.
        rows = 0;
        for (auto& [name, worker_rows] : data.rows_per_worker()) rows += worker_rows.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ComputeAllWorkers)->ArgName("years")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_SummaryCsv(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    // The rows are computed before the loop, which leaves only the writing of the report in the
    // timing.
    const auto rows = data.all_rows();
    for (auto _ : state) {
        // A true result means failure here, the opposite of the Status that must() checks. Every
        // iteration writes to the same path in the shared folder.
        if (write_summary_report("", rows, data.request("s.csv"))) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_SummaryCsv)->Unit(benchmark::kMillisecond);

void BM_DetailedCsv(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    const auto rows = data.all_rows();
    for (auto _ : state) {
        if (write_detailed_report("", rows, data.request("d.csv"))) state.SkipWithError("write failed");
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_DetailedCsv)->Unit(benchmark::kMillisecond);

void BM_DetailedXlsx(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    const auto rows = data.all_rows();
    for (auto _ : state) {
        // The .xlsx ending of the path is all that differs from the call in BM_DetailedCsv; the
        // rows and the other request fields are the same.
        if (write_detailed_report("", rows, data.request("d.xlsx"))) state.SkipWithError("write failed");
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_DetailedXlsx)->Unit(benchmark::kMillisecond);

// The same cells as the detailed workbook, texts made beforehand, written by libxlsxwriter alone.
void BM_BareXlsxSameCells(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    // A copy that can be changed, since sort_by_start reorders it in place; all_rows returns the
    // rows grouped by worker.
    auto rows = data.all_rows();
    sort_by_start(rows);
    // One inner vector per sheet row. For n report rows this ends with n + 9 entries: three
    // heading rows, the n rows, an empty one and five of the summary.
    std::vector<std::vector<std::string>> cells;
    cells.push_back({"Raport szczegółowy "});
    cells.push_back({format_report_date(kFrom, 0), format_report_date(kTo, 0)});
    cells.push_back({"Karta", "Data", "Od", "Do", "Aktywność", "Czas trwania", "Uwagi"});
    for (const ReportRow& row : rows) cells.push_back(detailed_line(row, 0));
    // An empty vector writes no cell but still takes up a row number, which leaves a blank row
    // before the summary.
    cells.push_back({});
    for (const char* label : {"PODSUMOWANIE", "Czas pracy (A)", "Czas przerw (B)", "Czas wyjść służbowych (C)",
                              "Całkowity czas pracy (A+B+C)"})
        cells.push_back({label, "00:00"});
    const std::string path = data.path("bare.xlsx");
    for (auto _ : state) {
        // The workbook is created and closed inside the loop because libxlsxwriter assembles the
        // file on close; timing the cell calls alone would miss most of the saving.
        lxw_workbook* book = workbook_new(path.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Raport ");
        for (std::size_t r = 0; r < cells.size(); ++r)
            for (std::size_t c = 0; c < cells[r].size(); ++c)
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cells[r][c].c_str(), nullptr);
        // Closing also frees the workbook and its sheet, so neither pointer may be used after this
        // line.
        if (workbook_close(book) != LXW_NO_ERROR) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_BareXlsxSameCells)->Unit(benchmark::kMillisecond);

void BM_CombinedXlsx(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    const auto workers = data.rows_per_worker();
    for (auto _ : state) {
        if (write_combined_report(workers, data.request("c.xlsx"))) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_CombinedXlsx)->Unit(benchmark::kMillisecond);

// The summary PDF of `range(0)` workers' year joined into one report, as the combined PDF makes it:
// each day line carries the remarks of every worker of that day.
void BM_SummaryPdf(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    // Rows of the first range(0) workers, in worker order; all 50 are computed and the rest
    // dropped, outside the timing.
    const auto rows = data.all_rows(int(state.range(0)));
    for (auto _ : state) {
        if (write_summary_report("", rows, data.request("s.pdf"))) state.SkipWithError("write failed");
    }
}
// Fixed at one iteration, so each figure is a single run and not a mean.
BENCHMARK(BM_SummaryPdf)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

// The detailed PDF of `range(0)` workers' year (1,000 intervals per worker, 40 pages per worker).
void BM_DetailedPdf(benchmark::State& state) {
    auto& data = YearOfEvents::get();
    const auto rows = data.all_rows(int(state.range(0)));
    for (auto _ : state) {
        if (write_detailed_report("", rows, data.request("d.pdf"))) state.SkipWithError("write failed");
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_DetailedPdf)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quorv::report

int main(int argc, char** argv) {
    quorv::log::set_quiet(true);
    // Overwrites any value already set, while the 0 on the next call keeps a platform chosen by
    // the user. Both come before QGuiApplication, which picks its platform plugin when
    // constructed.
    setenv("QUORV_NO_OPEN", "1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt takes its own options out of argc and argv first, and the benchmark library then parses
    // what is left.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
