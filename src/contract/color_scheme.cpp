/*
 * Decides between dark and light from an environment variable or the palette, and reports later
 * palette changes through a filter on the application object.
 */
#include "contract/color_scheme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include <utility>

namespace quorv {

bool dark_color_scheme_now() {
    // Case and outer spaces are ignored; any other value falls through to the palette.
    const QByteArray forced = qgetenv("QUORV_COLOR_SCHEME").trimmed().toLower();
    if (forced == "dark") return true;
    if (forced == "light") return false;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

PaletteWatch::PaletteWatch(std::function<void()> changed) : changed_(std::move(changed)) {
    if (auto* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool PaletteWatch::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application object sees the events of other objects too, hence the check of
    // `watched`.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) changed_();
    return false;
}

}  // namespace quorv
