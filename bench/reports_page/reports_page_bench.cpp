// The reports table for a year of 50 workers, in a database of that year (about 50,000 events) or of
// ten years (about 500,000): (a) the computation alone, the floor; (b) GenerateReportTableMulti
// through the real database worker until UiReports.report_rows holds the rows, printed beside the
// floor (floor_ms, x_floor), with the UI thread's share of it (ui_ms: the posted closure) on its
// own; and (c) sorts of all rows on the shown reports page.
// Run: ./build/bench/bench_reports_page
#include "../support/floor.h"
#include "../support/window_db_worker.h"
#include "../support/year_of_events.h"
#include "common/log.h"
#include "contract/app_window.h"
#include "controller/handler_context.h"
#include "controller/report_handlers.h"
#include "db/db_worker.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace quorv {
namespace {

using namespace report::bench;

// The main window on the reports page with the database worker on the years of events; the UI
// thread's time in the closures the worker posts that reset the report rows is added up.
class ShownReportsPage {
public:
    explicit ShownReportsPage(int years) {
        std::string error;
        app_ = AppWindow::create(error);
        if (!app_) throw std::runtime_error(error);
        // Only the closures that reset the rows count.
        worker_.emplace(*app_, YearOfEvents::get(years).documents(), [this](qint64 ns) {
            if (row_resets_ != resets_timed_) closure_ns_ += ns;
            resets_timed_ = row_resets_;
        });
        controller::HandlerContext context;
        context.db = worker_->sender();
        context.window = app_.get();
        context.now = [] { return std::chrono::sys_days(std::chrono::year(2025) / 6 / 1) + std::chrono::hours(12); };
        controller::register_report_handlers(context);
        QObject::connect(&reports().get_report_rows(), &QAbstractItemModel::modelReset, [this] { ++row_resets_; });
        app_->set_current_page(static_cast<int>(Page::Reports));
        app_->show();
        wait_for([&] { return app_->global<UiEvents>().get_worker_names().size() == kWorkers; });
    }

    // The page on that data; the one on other data is closed first.
    static ShownReportsPage& get(int years) {
        static std::unique_ptr<ShownReportsPage> page;
        static int shown_years = 0;
        if (!page || shown_years != years) {
            page.reset();
            page = std::make_unique<ShownReportsPage>(years);
            shown_years = years;
        }
        return *page;
    }

    UiReports& reports() { return app_->global<UiReports>(); }
    const db::DbSender& db() const { return worker_->sender(); }
    int row_resets() const { return row_resets_; }
    double closure_seconds() const { return static_cast<double>(closure_ns_) / 1e9; }

    static void wait_for(const std::function<bool()>& done) {
        while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Runs what the workers posted meanwhile (the snapshot that follows every command).
    static void settle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        wait_for([&] { return std::chrono::steady_clock::now() > until; });
    }

private:
    std::unique_ptr<AppWindow> app_;
    int row_resets_ = 0;
    int resets_timed_ = 0;  // the resets when the last closure ended
    qint64 closure_ns_ = 0;
    std::optional<bench::WindowDbWorker> worker_;  // last: it goes first, running what it posted
};

report::ReportRequest year_request() {
    report::ReportRequest r;
    r.device_type = 513;
    r.date_from = std::chrono::year(2025) / 1 / 1;
    r.date_to = std::chrono::year(2025) / 12 / 31;
    r.work_limit = std::chrono::hours(8);
    r.min_break = std::chrono::hours(11);
    r.max_break_warning = 25;
    return r;
}

std::size_t compute_all_workers(int years) {
    std::size_t rows = 0;
    for (auto& [name, worker_rows] : YearOfEvents::get(years).rows_per_worker()) rows += worker_rows.size();
    return rows;
}

// The floor: the computation alone, fastest of three, measured once per data set.
double computation_seconds(int years) {
    static std::map<int, double> floors;
    if (auto known = floors.find(years); known != floors.end()) return known->second;
    return floors[years] = bench::fastest_seconds([years] { benchmark::DoNotOptimize(compute_all_workers(years)); });
}

void BM_ComputeAllWorkers(benchmark::State& state) {
    const int years = static_cast<int>(state.range(0));
    YearOfEvents::get(years);  // built before the timing
    std::size_t rows = 0;
    for (auto _ : state) rows = compute_all_workers(years);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ComputeAllWorkers)->ArgName("years")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_TableThroughTheDatabaseWorker(benchmark::State& state) {
    const int years = static_cast<int>(state.range(0));
    const double floor = computation_seconds(years);
    auto& page = ShownReportsPage::get(years);
    ShownReportsPage::settle();
    static bool whole = false;  // kept across the runs the library makes, as the shown rows are
    bench::IterationClock clock;
    double ui_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto workers = YearOfEvents::get(years).workers();
        if (!(whole = !whole)) workers.pop_back();  // other rows each time: equal rows reset nothing
        const int resets = page.row_resets();
        const double closures_before = page.closure_seconds();
        state.ResumeTiming();
        clock.start();
        static_cast<void>(page.db().send(
            db::cmd::GenerateReportTableMulti{year_request(), workers, page.reports().ask_report_table()}));
        ShownReportsPage::wait_for([&] { return page.row_resets() > resets; });
        clock.stop();
        state.PauseTiming();
        ui_seconds += page.closure_seconds() - closures_before;
        ShownReportsPage::settle();
        state.ResumeTiming();
    }
    bench::report_floor(state, clock.total(), floor);
    state.counters["ui_ms"] = benchmark::Counter(ui_seconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = double(page.reports().get_report_rows().rows().size());
}
BENCHMARK(BM_TableThroughTheDatabaseWorker)->ArgName("years")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// One sort of every row by column range(0) (0 worker, 1 start, 3 duration), as a header click makes it.
void BM_SortAllRows(benchmark::State& state) {
    auto& page = ShownReportsPage::get(1);
    const int column = int(state.range(0));
    if (page.reports().get_report_rows().rows().empty()) {
        const int resets = page.row_resets();
        static_cast<void>(page.db().send(db::cmd::GenerateReportTableMulti{
            year_request(), YearOfEvents::get().workers(), page.reports().ask_report_table()}));
        ShownReportsPage::wait_for([&] { return page.row_resets() > resets; });
    }
    ShownReportsPage::settle();
    static bool ascending = true;
    for (auto _ : state) {
        page.reports().invoke_sort_report_rows(column, ascending);
        ascending = !ascending;
    }
    state.counters["rows"] = double(page.reports().get_report_rows().rows().size());
}
BENCHMARK(BM_SortAllRows)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorv

int main(int argc, char** argv) {
    quorv::log::set_quiet(true);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::_Exit(0);  // the database worker's thread is left running, as the program leaves it
}
