/*
 * Tells whether the window is maximised and its size, scaling Qt's logical pixels by the device
 * pixel ratio: 801 wide at 1.5 gives 1201.5, rounded to 1202.
 */
#include "settings/window_geometry.h"

#include "contract/app_window.h"

#include <QQuickWindow>

#include <cmath>

namespace quorv {

WindowGeometry window_geometry(const AppWindow& window) {
    const QQuickWindow* root = window.window();
    if (!root) return {};
    const qreal ratio = root->devicePixelRatio();
    return {root->visibility() == QWindow::Maximized, static_cast<std::uint32_t>(std::lround(root->width() * ratio)),
            static_cast<std::uint32_t>(std::lround(root->height() * ratio))};
}

}  // namespace quorv
