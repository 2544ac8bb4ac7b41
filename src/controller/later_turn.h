#pragma once

#include <functional>

namespace quorv {
class AppWindow;
}

namespace quorv::controller {

// Runs `step` with the window on a later turn of the UI thread, once the handler that asked has
// returned and the popups it opened are shown; nothing when the window is gone by then.
void on_later_turn(AppWindow& window, std::function<void(AppWindow&)> step);

}  // namespace quorv::controller
