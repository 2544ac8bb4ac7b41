// The events view over 100,000 and 500,000 events behind the real database worker and handlers,
// under the offscreen platform. Each filter change (recorder type, event type, range preset, worker
// choice) is timed from the choice to the first frame after the events model was reset, beside the
// floor: a bare SELECT of all events of the same file. ui_block_ms is the longest the UI thread did
// not come back to its event loop meanwhile (until the worker's second snapshot is applied too),
// ui_ms the UI thread's time in the closures the worker posted. An unchanged snapshot (a network
// recorder reported again) is timed by its closure alone, with the events model's resets counted.
// A header sort (the stored time ascending and the worker descending in turn) is timed the same way
// as a filter change, beside the same floor. One event changed by the user on 500,000 (its "Usuń",
// its "Przywróć", the edit popup's save of it a minute later) is timed from the click to the first
// frame whose selected row shows the change, the three in the same run.
// Run: ./build/bench/bench_events_page
#include "../db/bench_data.h"
#include "../support/bare_select.h"
#include "../support/floor.h"
#include "../support/window_db_worker.h"
#include "common/log.h"
#include "contract/app_window.h"
#include "controller/event_dialog_handlers.h"
#include "controller/event_handlers.h"
#include "controller/handler_context.h"
#include "db/db_worker.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "db/snapshot_push.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

Q_IMPORT_QML_PLUGIN(QuorvPlugin)

namespace quorv {
namespace {

constexpr int kSizes[] = {100000, 500000};

// The statement of the snapshot's event read.
constexpr const char* kEventsSelect =
    "SELECT e.id, e.card_id, c.worker_id, e.occurred_at, e.event_type, e.event_marker, e.event_source, "
    "w.first_name, w.last_name, c.token, d.model_number, d.alias, d.mac, d.connection FROM events e "
    "LEFT JOIN cards c ON e.card_id = c.id LEFT JOIN workers w ON c.worker_id = w.id "
    "LEFT JOIN devices d ON e.device_id = d.id ORDER BY occurred_at DESC";

// One Documents folder per event count, seeded once for the run.
class EventsFile {
public:
    explicit EventsFile(int events) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        documents_ = pattern;
        std::filesystem::create_directories(documents_ / "Brannomark");
        auto conn = db::open_database(db::database_path(documents_));
        if (!conn || !conn->exec(bench::bench_data_sql(events))) throw std::runtime_error("seed failed");
    }
    ~EventsFile() {
        std::error_code ec;
        std::filesystem::remove_all(documents_, ec);
    }
    const std::filesystem::path& documents() const { return documents_; }

    static EventsFile& with_events(int events) {
        static std::map<int, std::unique_ptr<EventsFile>> files;
        auto& file = files[events];
        if (!file) file = std::make_unique<EventsFile>(events);
        return *file;
    }

private:
    std::filesystem::path documents_;
};

// The floor: every column of every event row stepped with the C API, no records built.
double bare_select_seconds(int events) {
    static std::map<int, double> floors;
    if (auto known = floors.find(events); known != floors.end()) return known->second;
    sqlite3* conn = nullptr;
    sqlite3_open_v2(db::database_path(EventsFile::with_events(events).documents()).c_str(), &conn,
                    SQLITE_OPEN_READONLY, nullptr);
    const double floor = bench::fastest_seconds([conn] { bench::bare_select(conn, kEventsSelect); });
    sqlite3_close(conn);
    return floors[events] = floor;
}

// The longest stretch the UI thread spends away from its event loop while it runs.
class StallWatch {
public:
    StallWatch() {
        ticks_.setInterval(0);
        QObject::connect(&ticks_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, since_.nsecsElapsed());
            since_.restart();
        });
        since_.start();
        ticks_.start();
    }
    double longest_seconds() const { return static_cast<double>(std::max(longest_, since_.nsecsElapsed())) / 1e9; }

private:
    QTimer ticks_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

// What one change cost.
struct ChangeCost {
    double to_first_frame = 0;  // seconds
    double longest_stall = 0;
    double in_closures = 0;
};

// The main window on the events page, all 50 workers chosen, the whole range, the worker on one file.
class ShownEventsPage {
public:
    explicit ShownEventsPage(int events) : events_(events) {
        std::string error;
        app_ = AppWindow::create(error);
        if (!app_) throw std::runtime_error(error);
        worker_.emplace(*app_, EventsFile::with_events(events).documents(), [this](qint64 ns) {
            closure_ns_ += ns;
            ++closures_;
        });
        controller::HandlerContext context;
        context.db = worker_->sender();
        context.window = app_.get();
        controller::register_event_handlers(context);
        controller::register_event_dialog_handlers(context);
        auto& ui = app_->global<UiEvents>();
        ui.set_start_date({1, 1, 2000});
        ui.set_end_date({31, 12, 2099});
        ui.set_device_type_filter(513);
        app_->global<UiUpdate>().set_channel_choice_enabled(true);
        app_->set_current_page(static_cast<int>(Page::Events));
        app_->show();
        run_until([&] { return ui.get_worker_names().size() == bench::kWorkers; });
        choose_workers(bench::kWorkers);
        run_until([&] { return !ui.get_events().empty(); });
        settle();
    }

    // The page of that size; the one of another size is closed first.
    static ShownEventsPage& with_events(int events) {
        static std::unique_ptr<ShownEventsPage> page;
        if (!page || page->events_ != events) {
            page.reset();
            page = std::make_unique<ShownEventsPage>(events);
        }
        return *page;
    }

    UiEvents& events() { return app_->global<UiEvents>(); }
    const db::DbSender& db() const { return worker_->sender(); }
    long closures() const { return closures_; }

    // The first `count` workers chosen, as the worker choice popup leaves it, then its reload.
    void choose_workers(int count) {
        auto& ui = events();
        QList<int> chosen(bench::kWorkers, 0);
        for (int i = 0; i < count; ++i) chosen[i] = 1;
        ui.set_selected_workers(chosen);
        ui.set_selected_workers_count(count);
        ui.invoke_reload_events();
    }
    QQuickItem* item(const char* name) { return find(app_->window()->contentItem(), name); }
    // An item of the events page (other pages have items of the same names).
    QQuickItem* page_item(const char* name) {
        QQuickItem* events_page = item("page_2");
        return events_page ? find(events_page, name) : nullptr;
    }

    // Makes the change and times it until the first frame after the events model was reset; then
    // runs what the worker posts after it (its second snapshot) before the stall is read.
    ChangeCost time_change(const std::function<void()>& change) {
        bool reset = false;
        const auto on_reset =
            QObject::connect(&events().get_events(), &QAbstractItemModel::modelReset, [&] { reset = true; });
        const ChangeCost cost = time_until_shown(change, [&] { return reset; }, "no model reset");
        QObject::disconnect(on_reset);
        return cost;
    }

    // Makes the change and times it until the first frame drawn once `shown` holds (`not_shown`
    // is thrown when it never does); then runs what the worker posts after it before the stall is read.
    ChangeCost time_until_shown(const std::function<void()>& change, const std::function<bool()>& shown,
                                const char* not_shown) {
        ChangeCost cost;
        QEventLoop loop;
        const auto on_frame = QObject::connect(app_->window(), &QQuickWindow::frameSwapped, &loop, [&] {
            if (shown()) loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        const qint64 closure_ns = closure_ns_;
        StallWatch stalls;
        QElapsedTimer timer;
        timer.start();
        change();
        loop.exec();
        cost.to_first_frame = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        QObject::disconnect(on_frame);
        if (!shown()) throw std::runtime_error(not_shown);
        settle();
        cost.longest_stall = stalls.longest_seconds();
        cost.in_closures = static_cast<double>(closure_ns_ - closure_ns) / 1e9;
        return cost;
    }

    // The selected row, none when the index names no row.
    std::optional<UiEventRow> selected_row() {
        const int i = events().get_selected_event_index();
        if (i < 0 || static_cast<std::size_t>(i) >= events().get_events().size()) return std::nullopt;
        return events().get_events().at(static_cast<std::size_t>(i));
    }

    // Runs the UI until the worker has posted nothing for 100 ms.
    void settle() {
        long seen = closures_;
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < 100) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (closures_ != seen) {
                seen = closures_;
                quiet.restart();
            }
        }
    }

    // The UI thread's time in the closures posted until the worker is quiet again after `send`.
    double closure_seconds_after(const std::function<void()>& send) {
        const qint64 closure_ns = closure_ns_;
        const long closures = closures_;
        send();
        run_until([&] { return closures_ > closures; });
        settle();
        return static_cast<double>(closure_ns_ - closure_ns) / 1e9;
    }

    static void run_until(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!done()) throw std::runtime_error("timed out");
    }

private:
    static QQuickItem* find(QQuickItem* from, const char* name) {
        if (from->objectName() == QLatin1String(name)) return from;
        for (QQuickItem* child : from->childItems())
            if (QQuickItem* hit = find(child, name)) return hit;
        return nullptr;
    }

    int events_;
    std::unique_ptr<AppWindow> app_;
    qint64 closure_ns_ = 0;
    long closures_ = 0;
    std::optional<bench::WindowDbWorker> worker_;  // last: it goes first, running what it posted
};

// A filter change made by `change(page, turn)`, alternating between two settings by the turn.
using Change = std::function<void(ShownEventsPage&, int turn)>;

void filter_change(benchmark::State& state, int events, const Change& change) {
    auto& page = ShownEventsPage::with_events(events);
    const double floor = bare_select_seconds(events);
    bench::IterationClock clock;
    double stalls = 0;
    double closures = 0;
    int turn = 0;
    for (auto _ : state) {
        const ChangeCost cost = page.time_change([&] { change(page, ++turn); });
        state.SetIterationTime(cost.to_first_frame);
        clock.add(cost.to_first_frame);
        stalls += cost.longest_stall;
        closures += cost.in_closures;
    }
    bench::report_floor(state, clock.total(), floor);
    state.counters["ui_block_ms"] = benchmark::Counter(stalls * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ui_ms"] = benchmark::Counter(closures * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = static_cast<double>(page.events().get_events().size());
}

void choose_in_combo(ShownEventsPage& page, const char* name, int index) {
    QQuickItem* combo = page.item(name);
    if (!combo) throw std::runtime_error(std::string("no ") + name);
    QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, index));
}

void click_button(ShownEventsPage& page, const char* name) {
    QQuickItem* button = page.page_item(name);
    if (!button) throw std::runtime_error(std::string("no ") + name);
    QMetaObject::invokeMethod(button, "clicked");
}

// One event of the page changed by the user.
enum class EventChange { Delete, Restore, Edit };

// The selected row's stored time a minute later, as the edit popup gives it.
QString a_minute_later(const std::string& occurred_at) {
    QDateTime time = QDateTime::fromString(QString::fromStdString(occurred_at), Qt::ISODate);
    return time.addSecs(60).toUTC().toString("yyyy-MM-ddTHH:mm:ssZ");
}

// Each iteration picks a recorder event in the middle of the list, selects it and makes the change:
// "Usuń" on it, "Przywróć" on it once deleted, or the edit popup's save a minute later.
void one_event_change(benchmark::State& state, int events, EventChange kind) {
    auto& page = ShownEventsPage::with_events(events);
    bench::IterationClock clock;
    double stalls = 0;
    double closures = 0;
    for (auto _ : state) {
        auto& ui = page.events();
        const auto& rows = ui.get_events();
        std::size_t at = rows.size() / 2;
        while (at < rows.size() && rows.at(at).source != "USB") ++at;
        if (at == rows.size()) throw std::runtime_error("no recorder event left");
        ui.set_selected_event_index(static_cast<int>(at));
        if (kind == EventChange::Restore) {
            click_button(page, "delete_button");
            ShownEventsPage::run_until([&] { return page.selected_row() && page.selected_row()->source == "DELETED"; });
            page.settle();
        }
        const UiEventRow before = *page.selected_row();
        std::function<void()> change = [&] { click_button(page, "delete_button"); };
        std::function<bool()> shown = [&, id = before.id, wanted = kind == EventChange::Delete ? "DELETED" : "USB"] {
            const auto row = page.selected_row();
            return row && row->id == id && row->source == wanted;
        };
        if (kind == EventChange::Edit) {
            change = [&] {
                ui.invoke_edit_event(before.worker_id, QString::fromStdString(before.tag), QString::fromStdString(before.id),
                                     QString::fromStdString(before.type_text), QString::fromStdString(before.source_text),
                                     a_minute_later(before.occurred_at), QString::fromStdString(before.marker),
                                     static_cast<qint64>(ui.get_shown_events_read()));
            };
            shown = [&, id = before.id] {
                const auto row = page.selected_row();
                return row && row->id != id && row->source == "APP";
            };
        }
        const ChangeCost cost = page.time_until_shown(change, shown, "the change was not shown");
        state.SetIterationTime(cost.to_first_frame);
        clock.add(cost.to_first_frame);
        stalls += cost.longest_stall;
        closures += cost.in_closures;
    }
    state.counters["ui_block_ms"] = benchmark::Counter(stalls * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ui_ms"] = benchmark::Counter(closures * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = static_cast<double>(page.events().get_events().size());
}

// A network recorder that is stored already reports itself again: the worker's snapshot after it
// holds what the last one held.
void unchanged_snapshot(benchmark::State& state, int events) {
    auto& page = ShownEventsPage::with_events(events);
    int resets = 0;
    const auto on_reset =
        QObject::connect(&page.events().get_events(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    bench::IterationClock clock;
    for (auto _ : state) {
        const double seconds = page.closure_seconds_after(
            [&] { static_cast<void>(page.db().send(db::cmd::InsertMac{"AA:00:00:00:00:02", 513, 3})); });
        state.SetIterationTime(seconds);
        clock.add(seconds);
    }
    QObject::disconnect(on_reset);
    state.counters["resets"] = benchmark::Counter(resets, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = static_cast<double>(page.events().get_events().size());
}

void register_benchmarks() {
    const std::pair<const char*, Change> changes[] = {
        // K512x and K513x in turn, from K513x.
        {"RecorderTypeChoice",
         [](ShownEventsPage& p, int turn) { choose_in_combo(p, "device_type_combo", (turn + 1) % 2); }},
        // Work-time events and system events in turn (the data holds no system events).
        {"EventTypeChoice", [](ShownEventsPage& p, int turn) { choose_in_combo(p, "EventTypeFilterList", turn % 2); }},
        // The current month (no events) and every event in turn.
        {"RangePreset",
         [](ShownEventsPage& p, int turn) {
             click_button(p, turn % 2 ? "range_current_month_button" : "range_all_button");
         }},
        {"WorkerChoice",
         [](ShownEventsPage& p, int turn) { p.choose_workers(turn % 2 ? bench::kWorkers / 2 : bench::kWorkers); }},
        {"HeaderSort",
         [](ShownEventsPage& p, int turn) {
             if (turn % 2)
                 p.events().invoke_sort_events(2, true);
             else
                 p.events().invoke_sort_events(0, false);
         }},
    };
    // The name with the event count as the library prints an argument.
    const auto named = [](std::string name, int events) { return name.append("/").append(std::to_string(events)); };
    for (int events : kSizes) {
        for (const auto& [name, change] : changes) {
            benchmark::RegisterBenchmark(named(std::string("BM_").append(name).append("ToFirstFrame"), events).c_str(),
                                         [events, change = change](benchmark::State& s) { filter_change(s, events, change); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(6);
        }
        benchmark::RegisterBenchmark(named("BM_UnchangedSnapshot", events).c_str(),
                                     [events](benchmark::State& s) { unchanged_snapshot(s, events); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(6);
    }
    const std::pair<const char*, EventChange> event_changes[] = {
        {"BM_OneEventEditToFirstFrame", EventChange::Edit},
        {"BM_OneEventDeleteToFirstFrame", EventChange::Delete},
        {"BM_OneEventRestoreToFirstFrame", EventChange::Restore},
    };
    for (const auto& [name, kind] : event_changes) {
        constexpr int events = 500000;
        benchmark::RegisterBenchmark(named(name, events).c_str(),
                                     [kind = kind](benchmark::State& s) { one_event_change(s, events, kind); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(6);
    }
}

}  // namespace
}  // namespace quorv

int main(int argc, char** argv) {
    quorv::log::set_quiet(true);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    quorv::register_benchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::_Exit(0);  // the shown page, a static, would outlive the application object it needs
}
