/*
 * Reaches the main window's root item by member name, so a missing window or member costs a log
 * line at most.
 */
#include "app/main_window_ops.h"

#include "common/log.h"
#include "contract/app_window.h"

#include <QMetaObject>
#include <QQuickWindow>

#include <cmath>
#include <string>

namespace quorv {
namespace {

void set_root_property(AppWindow& window, const char* name, int value) {
    QQuickWindow* root = window.window();
    // Checked first, because setProperty on an undeclared name would quietly create a dynamic
    // property that no QML binding sees.
    if (!root || root->metaObject()->indexOfProperty(name) < 0) {
        log::info(std::string("Main window has no property ") + name);
        return;
    }
    root->setProperty(name, value);
}

}  // namespace

void set_connected_count(AppWindow& window, int count) { set_root_property(window, "connected_count", count); }

void set_fetched_events_count(AppWindow& window, std::int32_t count) {
    set_root_property(window, "fetched_events_count", count);
}

void invoke_window_callback(AppWindow& window, const char* name) {
    QQuickWindow* root = window.window();
    if (!root || !QMetaObject::invokeMethod(root, name)) log::info(std::string("Main window has no callback ") + name);
}

WindowGeometry window_geometry(const AppWindow& window) {
    const QQuickWindow* root = window.window();
    if (!root) return {};
    // Qt gives sizes in device-independent pixels, so they are scaled: a width of 800 at ratio 1.5
    // is returned as 1200.
    const qreal ratio = root->devicePixelRatio();
    return {root->visibility() == QWindow::Maximized, static_cast<std::uint32_t>(std::lround(root->width() * ratio)),
            static_cast<std::uint32_t>(std::lround(root->height() * ratio))};
}

}  // namespace quorv
