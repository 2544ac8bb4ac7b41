// Replacing the events model with 100,000 or 500,000 rows and drawing the first frame of a QML
// ListView over it, under the offscreen platform.
// Run: ./build/bench/bench_contract
#include "common/log.h"
#include "contract/shared_globals.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Drives one QML view from two benchmarks, both alternating two prebuilt row sets through
// set_events. One records that call alone and draws the frame afterwards, while the other stops
// its timer after the frame, so the gap between them is roughly the cost of showing the new rows.
// Both share the window from view(), which is built on first use and so needs the QGuiApplication
// that main creates before running the benchmarks.
Q_IMPORT_QML_PLUGIN(QuorvPlugin)

namespace quorv {
namespace {

std::vector<UiEventRow> make_rows(const std::string& worker_prefix, int row_count) {
    std::vector<UiEventRow> rows;
    rows.reserve(row_count);
    for (int i = 0; i < row_count; ++i) {
        const std::string n = std::to_string(i);
        rows.push_back(UiEventRow{"PN   07-10-2024   07:03", "2024-10-07 07:03", n, "Start", "USB", "",
                                  "K513W (Hala 2)", "00AB" + n, "Pocz./wznowienie pracy", worker_prefix + n});
    }
    return rows;
}

const char* events_view = R"(
import QtQuick
import Quorv
Window {
    width: 1280; height: 900; visible: true
    ListView {
        anchors.fill: parent
        model: UiEvents.events
        delegate: Row {
            height: 34; spacing: 8
            Text { width: 200; text: model.worker }
            Text { width: 120; text: model.tag }
            Text { width: 200; text: model.date_text }
            Text { width: 200; text: model.type_text }
            Text { width: 160; text: model.source_text }
            Text { width: 160; text: model.notes }
        }
    }
})";

struct EventsView {
    // Members are destroyed in reverse order, so the window goes first, then the engine, and the
    // globals that the QML bindings read go last.
    SharedGlobals globals;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;

    EventsView() {
        globals.attach(engine);
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(events_view, QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        // The pointer is null both when the QML fails to load and when its root is not a window;
        // either ends the program.
        if (!window) qFatal("%s", qPrintable(component.errorString()));
        wait_for_frame();
    }

    // Runs the event loop until the window has drawn a frame.
    void wait_for_frame() {
        QEventLoop loop;
        const auto done = QObject::connect(window.get(), &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        // Bounds the wait at 10 seconds if no frame comes; with the loop as context, the timer
        // cannot fire into a loop that is gone.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        // Requests a repaint even when nothing changed, since otherwise frameSwapped might not
        // fire.
        window->update();
        loop.exec();
        QObject::disconnect(done);
    }
};

EventsView& view() {
    static EventsView instance;
    return instance;
}

void BM_AssignEvents(benchmark::State& state) {
    auto& events = view().globals.get<UiEvents>();
    const int rows_count = static_cast<int>(state.range(0));
    const std::vector<UiEventRow> sets[2] = {make_rows("Anna Nowak ", rows_count), make_rows("Jan Kowalski ", rows_count)};
    int turn = 0;
    for (auto _ : state) {
        // set_events takes the rows by move, so each turn copies a set before the timer starts.
        // Alternating the sets changes the worker texts every time.
        std::vector<UiEventRow> rows = sets[turn++ % 2];
        QElapsedTimer timer;
        timer.start();
        events.set_events(std::move(rows));
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // Draws after the time is recorded, so that this frame's work does not spill into the next
        // measured call.
        view().wait_for_frame();
    }
}
BENCHMARK(BM_AssignEvents)->Arg(100000)->Arg(500000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AssignEventsAndFirstFrame(benchmark::State& state) {
    auto& events = view().globals.get<UiEvents>();
    const int rows_count = static_cast<int>(state.range(0));
    const std::vector<UiEventRow> sets[2] = {make_rows("Anna Nowak ", rows_count), make_rows("Jan Kowalski ", rows_count)};
    int turn = 0;
    for (auto _ : state) {
        std::vector<UiEventRow> rows = sets[turn++ % 2];
        QElapsedTimer timer;
        timer.start();
        events.set_events(std::move(rows));
        view().wait_for_frame();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["rows"] = static_cast<double>(events.get_events().size());
}
BENCHMARK(BM_AssignEventsAndFirstFrame)->Arg(100000)->Arg(500000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace quorv

int main(int argc, char** argv) {
    quorv::log::set_quiet(true);
    // Must precede the QGuiApplication, which picks its platform when constructed; a value already
    // set by the caller is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
