// The events view over 100,000 events behind the real database worker and handlers, under the
// offscreen platform: a recorder-type or event-type choice in its combo box until the first frame
// after the model reset, beside the worker's database read of the same file.
// Run: ./build/bench/bench_events_page
#include "../db/bench_data.h"
#include "common/log.h"
#include "contract/app_window.h"
#include "controller/event_handlers.h"
#include "controller/handler_context.h"
#include "db/db_worker.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "db/snapshot_push.h"
#include "ui_update/window_db_sink.h"
#include "ui_update/window_poster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

Q_IMPORT_QML_PLUGIN(QuorvPlugin)

namespace quorv {
namespace {

constexpr int kEvents = 100000;

struct EventsPageBench {
    std::filesystem::path documents;
    std::unique_ptr<AppWindow> app;
    db::DbSender db;

    EventsPageBench() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        documents = pattern;
        std::filesystem::create_directories(documents / "Brannomark");
        {
            auto conn = db::open_database(db::database_path(documents));
            if (!conn || !conn->exec(bench::bench_data_sql(kEvents))) throw std::runtime_error("seed failed");
        }
        std::string error;
        app = AppWindow::create(error);
        if (!app) throw std::runtime_error(error);
        db = db::spawn_db_worker(std::make_shared<UiDbSink>(ui_poster(*app)), documents).sender;
        controller::HandlerContext context;
        context.db = db;
        context.window = app.get();
        controller::register_event_handlers(context);
        auto& events = app->global<UiEvents>();
        events.set_start_date({1, 1, 2015});
        events.set_end_date({31, 12, 2015});
        app->global<UiUpdate>().set_channel_choice_enabled(true);
        app->set_current_page(static_cast<int>(Page::Events));
        app->show();
        run_until([&] { return events.get_worker_names().size() == bench::kWorkers; });
        events.set_selected_workers(QList<int>(bench::kWorkers, 1));
        events.set_selected_workers_count(bench::kWorkers);
        events.invoke_reload_events();
        run_until([&] { return events.get_events().size() > 0; });
    }
    ~EventsPageBench() {
        static_cast<void>(db.send(db::cmd::Shutdown{}));
        std::error_code ec;
        std::filesystem::remove_all(documents, ec);
    }

    static QQuickItem* find(QQuickItem* from, const char* name) {
        if (from->objectName() == QLatin1String(name)) return from;
        for (QQuickItem* child : from->childItems())
            if (QQuickItem* hit = find(child, name)) return hit;
        return nullptr;
    }

    static void run_until(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!done()) throw std::runtime_error("timed out");
    }

    // Reports the choice through the combo box's own signal and returns the time until the first
    // frame swapped after the events model was reset.
    double choose_and_wait(const char* combo_name, int index) {
        QQuickItem* combo = find(app->window()->contentItem(), combo_name);
        if (!combo) throw std::runtime_error(std::string("no ") + combo_name);
        QEventLoop loop;
        bool reset = false;
        auto& model = app->global<UiEvents>().get_events();
        const auto on_reset = QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { reset = true; });
        const auto on_frame = QObject::connect(app->window(), &QQuickWindow::frameSwapped, &loop, [&] {
            if (reset) loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, index));
        loop.exec();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        QObject::disconnect(on_reset);
        QObject::disconnect(on_frame);
        if (!reset) throw std::runtime_error("no model reset");
        return seconds;
    }
};

EventsPageBench& page() {
    static EventsPageBench instance;
    return instance;
}

void BM_RecorderTypeChoiceToFirstFrame(benchmark::State& state) {
    int turn = 0;
    for (auto _ : state) state.SetIterationTime(page().choose_and_wait("device_type_combo", ++turn % 2));
    state.counters["rows"] = static_cast<double>(page().app->global<UiEvents>().get_events().size());
}
BENCHMARK(BM_RecorderTypeChoiceToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Work-time events and system events in turn (the data holds no system events: every second
// choice empties the table).
void BM_EventTypeChoiceToFirstFrame(benchmark::State& state) {
    int turn = 0;
    for (auto _ : state) state.SetIterationTime(page().choose_and_wait("EventTypeFilterList", ++turn % 2));
    state.counters["rows"] = static_cast<double>(page().app->global<UiEvents>().get_events().size());
}
BENCHMARK(BM_EventTypeChoiceToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// What a command that changes the database costs the worker before its snapshot: the read.
void BM_ReloadSnapshot(benchmark::State& state) {
    auto conn = db::open_database(db::database_path(page().documents));
    if (!conn) state.SkipWithError("open failed");
    for (auto _ : state) {
        auto lists = db::reload_snapshot(*conn);
        if (!lists) state.SkipWithError("reload failed");
        benchmark::DoNotOptimize(lists);
    }
}
BENCHMARK(BM_ReloadSnapshot)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace quorv

int main(int argc, char** argv) {
    quorv::log::set_quiet(true);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
