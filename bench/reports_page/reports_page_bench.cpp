// The reports table for a year of 50 workers: (a) the computation alone, (b) GenerateReportTableMulti
// through the real database worker until UiReports.report_rows holds the rows, with the UI thread's
// share of it (the posted closure: table rows and model reset) on its own, and (c) sorts of all rows
// on the shown reports page.
// Run: ./build/bench/bench_reports_page
#include "../support/year_of_events.h"
#include "common/log.h"
#include "contract/app_window.h"
#include "controller/handler_context.h"
#include "controller/report_handlers.h"
#include "db/db_worker.h"
#include "ui_update/window_db_sink.h"
#include "ui_update/window_poster.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>

namespace quorv {
namespace {

using namespace report::bench;

// The main window on the reports page with the database worker on the year of events.
class ShownReportsPage {
public:
    ShownReportsPage() {
        std::string error;
        app_ = AppWindow::create(error);
        if (!app_) throw std::runtime_error(error);
        auto worker = db::spawn_db_worker(std::make_shared<UiDbSink>(ui_poster(*app_)),
                                          YearOfEvents::get().documents());
        db_ = worker.sender;
        controller::HandlerContext context;
        context.db = db_;
        context.window = app_.get();
        context.now = [] { return std::chrono::sys_days(std::chrono::year(2025) / 6 / 1) + std::chrono::hours(12); };
        controller::register_report_handlers(context);
        QObject::connect(&reports().get_report_rows(), &QAbstractItemModel::modelReset, [this] { ++row_resets_; });
        app_->set_current_page(static_cast<int>(Page::Reports));
        app_->show();
        wait_for([&] { return app_->global<UiEvents>().get_worker_names().size() == kWorkers; });
    }

    static ShownReportsPage& get() {
        static ShownReportsPage page;
        return page;
    }

    UiReports& reports() { return app_->global<UiReports>(); }
    const db::DbSender& db() const { return db_; }
    AppWindow& app() { return *app_; }
    int row_resets() const { return row_resets_; }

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
    db::DbSender db_;
    int row_resets_ = 0;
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

void BM_TableThroughTheDatabaseWorker(benchmark::State& state) {
    auto& page = ShownReportsPage::get();
    ShownReportsPage::settle();
    static bool whole = false;  // kept across the runs the library makes, as the shown rows are
    for (auto _ : state) {
        state.PauseTiming();
        auto names = YearOfEvents::get().names();
        if (!(whole = !whole)) names.pop_back();  // other rows each time: equal rows reset nothing
        state.ResumeTiming();
        const int resets = page.row_resets();
        static_cast<void>(page.db().send(db::cmd::GenerateReportTableMulti{year_request(), names}));
        ShownReportsPage::wait_for([&] { return page.row_resets() > resets; });
        state.PauseTiming();
        ShownReportsPage::settle();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(page.reports().get_report_rows().rows().size());
}
BENCHMARK(BM_TableThroughTheDatabaseWorker)->Unit(benchmark::kMillisecond)->Iterations(10);

// What the UI thread does of (b): the posted closure builds the table rows and resets the model.
void BM_UiThreadShareOfTheTable(benchmark::State& state) {
    auto& page = ShownReportsPage::get();
    const auto rows = YearOfEvents::get().all_rows();
    UiDbSink sink(ui_poster(page.app()));
    ShownReportsPage::settle();
    static bool whole = false;  // kept across the runs the library makes, as the shown rows are
    for (auto _ : state) {
        const int resets = page.row_resets();
        state.PauseTiming();
        auto copy = rows;
        if (!(whole = !whole)) copy.pop_back();  // other rows each time: equal rows reset nothing
        state.ResumeTiming();
        sink.report_rows(std::move(copy), std::nullopt);
        ShownReportsPage::wait_for([&] { return page.row_resets() > resets; });
    }
}
BENCHMARK(BM_UiThreadShareOfTheTable)->Unit(benchmark::kMillisecond);

// One sort of every row by column range(0) (0 worker, 1 start, 3 duration), as a header click makes it.
void BM_SortAllRows(benchmark::State& state) {
    auto& page = ShownReportsPage::get();
    const int column = int(state.range(0));
    if (page.reports().get_report_rows().rows().empty()) {
        const int resets = page.row_resets();
        static_cast<void>(page.db().send(db::cmd::GenerateReportTableMulti{year_request(), YearOfEvents::get().names()}));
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
