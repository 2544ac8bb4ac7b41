/*
 * Keeps the last known scheme in `dark_` and works out each colour from it on every read, so
 * bindings only need the change signal to catch up.
 */
#include "contract/style_globals.h"

namespace quorv {

// `dark_` is declared before `watch_` and so is set before the watch can call `refresh`.
SchemeFollower::SchemeFollower() : dark_(dark_color_scheme_now()), watch_([this] { refresh(); }) {}

void SchemeFollower::refresh() {
    const bool dark = dark_color_scheme_now();
    // A palette change that stays within the same scheme emits nothing.
    if (dark == dark_) return;
    dark_ = dark;
    emit scheme_changed();
}

QColor UiStyle::foreground() const { return dark() ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0, 0xE4); }

QColor UiStyle::accent_background() const { return dark() ? QColor(0x60, 0xCD, 0xFF) : QColor(0x00, 0x5F, 0xB8); }

QColor UiStyle::accent_foreground() const { return dark() ? QColor(0, 0, 0) : QColor(0xFF, 0xFF, 0xFF); }

// White at low opacity lets the surface below show through: 0x0F is 15 of 255, about 6 percent,
// and 0xB3 is 179, about 70 percent.
QColor UiStyle::control_background() const {
    return dark() ? QColor(0xFF, 0xFF, 0xFF, 0x0F) : QColor(0xFF, 0xFF, 0xFF, 0xB3);
}

}  // namespace quorv
