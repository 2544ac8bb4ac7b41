#pragma once

#include <QObject>

#include <functional>

namespace quorv {

// Whether the dark colour scheme is in effect: QUORV_COLOR_SCHEME=dark|light when set,
// otherwise dark when the application palette's window is darker than its text.
bool dark_color_scheme_now();

// Calls `changed` after every change of the application palette.
class PaletteWatch : public QObject {
public:
    explicit PaletteWatch(std::function<void()> changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> changed_;
};

}  // namespace quorv
