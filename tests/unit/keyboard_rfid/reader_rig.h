#pragma once

// A real main window under offscreen with the real keyboard reader listener: the scripted
// source reads a pipe the test writes, the format check talks to a simulated reader behind
// SimHidBackend, and the reader's tile is shown over UiDevices.keyboard_reader_rows. The user's
// folders are the test's own.
#include "app/keyboard_reader_startup.h"
#include "contract/app_window.h"
#include "platform/scripted_keyboard_source.h"
#include "sim/keyboard/reader_script.h"
#include "sim/keyboard/sim_keyboard_reader.h"
#include "support/log_capture.h"
#include "support/queued_work.h"
#include "support/user_folders.h"
#include "ui_update/window_poster.h"
#include "ui_update/window_reader_results.h"

#include <QJSValue>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace quorv::test {

using namespace std::chrono_literals;

using sim::reader_name;
using sim::typed_tag;
inline constexpr const char* keyboard_name = "/dev/input/event2 VID_046D&PID_C31C USB Keyboard";

class ReaderRig : public UserFolders {
protected:
    LogCapture log;
    std::unique_ptr<AppWindow> app;
    std::shared_ptr<sim::SimHidBackend> hid = std::make_shared<sim::SimHidBackend>();
    sim::SimKeyboardReader reader;
    keyboard_rfid::ReaderContext context;
    QQuickWindow* window = nullptr;
    int script = -1;

    void TearDown() override {
        if (script >= 0) ::close(script);
        QCoreApplication::sendPostedEvents();
        UserFolders::TearDown();
    }

    // Loads the window and the tile column.
    void open_window() {
        std::string error;
        app = AppWindow::create(error);
        ASSERT_TRUE(app) << error;
        window = app->window();
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        load_tiles();
    }

    // Opens the window, then starts the listener on a pipe that holds `first_lines` already.
    void start(const std::string& first_lines = {}) {
        open_window();

        context.results = window_reader_results(ui_poster(*app));
        context.hid = hid;
        context.timings = {.interface_limit = 300ms, .lookup_pause = 40ms, .first_query_pause = 100ms,
                           .query_pause = 20ms, .write_pause = 30ms, .verify_pause = 50ms, .key_gap = 1000ms};
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        script = fds[1];
        write(first_lines);
        // The source tells of a line it knows nothing of once the listener has handled those before it.
        auto source =
            std::make_shared<ScriptedKeyboardSource>(fds[0], [marks = marks_seen_](const std::string&) { ++*marks; });
        app::spawn_keyboard_reader(*app, context, source);
        ASSERT_TRUE(wait_log("Czytnik RFID (klawiatura) nasłuchuje (VID FFFF / PID 0035)."));
    }

    void write(const std::string& lines) {
        if (lines.empty()) return;
        ASSERT_EQ(::write(script, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }

    static bool wait_for(const std::function<bool()>& done, int ms = 5000) { return QTest::qWaitFor(done, ms); }
    bool wait_log(const std::string& text) { return wait_for([&] { return log.contains(text); }); }
    // Proof that the listener has handled every line written before the call and the window has run
    // what it posted: a line of no known kind, which the source tells of when the listener reaches it.
    bool listener_caught_up() {
        const int mark = ++marks_written_;
        write("mark " + std::to_string(mark) + "\n");
        return wait_for([&] { return marks_seen_->load() >= mark; }) && queued_work_done();
    }

    // The tiles, as the devices page shows them: one per row of UiDevices.keyboard_reader_rows.
    void load_tiles() {
        QQmlComponent component(&app->engine());
        component.setData(R"(
            import QtQuick
            import Quorv
            Column {
                objectName: "reader_tiles"
                width: 600
                Repeater {
                    model: UiDevices.keyboard_reader_rows
                    KeyboardReaderStatus { width: 600; reader: model }
                }
            })",
                          QUrl("qrc:/test/ReaderTiles.qml"));
        auto* tiles = qobject_cast<QQuickItem*>(component.create());
        ASSERT_TRUE(tiles) << component.errorString().toStdString();
        tiles->setParent(window->contentItem());
        tiles->setParentItem(window->contentItem());
        tiles->setZ(1000);
        tiles_ = tiles;
    }

    int tile_count() const {
        int n = 0;
        for (auto* child : tiles_->childItems())
            if (QString(child->metaObject()->className()).startsWith("KeyboardReaderStatus")) ++n;
        return n;
    }
    QQuickItem* in_tiles(const QString& name) const { return find(tiles_, name); }
    QString tile_title() const { return text_of(in_tiles("reader_title")); }
    QString tile_status() const { return text_of(in_tiles("reader_status")); }
    QQuickItem* settings_button() const { return in_tiles("reader_settings_button"); }

    // Polishes and renders the window as its next frame would, so layouts follow every change.
    void lay_out() const { static_cast<void>(window->grabWindow()); }

    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    QObject* popup_host() const { return window->findChild<QObject*>(QStringLiteral("popup_host")); }
    QStringList open_popups() const {
        QVariant names;
        QMetaObject::invokeMethod(popup_host(), "open_names", Q_RETURN_ARG(QVariant, names));
        return plain(names).toStringList();
    }
    QObject* popup(const QString& name) const {
        QVariant found;
        QMetaObject::invokeMethod(popup_host(), "instance", Q_RETURN_ARG(QVariant, found), Q_ARG(QVariant, name));
        return plain(found).value<QObject*>();
    }
    bool popup_open(const QString& name) const { return open_popups().contains(name); }

    // The reports the reader received, as "set <first 14 bytes in hex>" or "get <id>".
    std::vector<std::string> report_names() const {
        std::vector<std::string> out;
        for (const auto& e : reader.reports()) {
            if (e.what != "set") {
                out.push_back(e.what);
                continue;
            }
            const bool status = e.bytes.size() > 11 && e.bytes[11] == 0x83;
            out.push_back(status ? "set status" : "set config");
        }
        return out;
    }

private:
    static QString text_of(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }
    static QVariant plain(const QVariant& value) {
        return value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    }
    static QQuickItem* find(QQuickItem* from, const QString& name) {
        if (!from) return nullptr;
        if (from->objectName() == name && from->isVisible()) return from;
        for (auto* child : from->childItems())
            if (auto* hit = find(child, name)) return hit;
        return nullptr;
    }

    QQuickItem* tiles_ = nullptr;
    // Shared with the listener's thread, which outlives the test.
    std::shared_ptr<std::atomic<int>> marks_seen_ = std::make_shared<std::atomic<int>>(0);
    int marks_written_ = 0;
};

}  // namespace quorv::test
