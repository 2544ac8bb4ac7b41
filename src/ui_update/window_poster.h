#pragma once

#include <functional>

namespace quorv {

class AppWindow;

// A closure that runs on the UI thread against the main window.
using UiClosure = std::function<void(AppWindow&)>;

// How a worker's results hand a closure to the UI thread; false when the UI can take no more
// closures. Tests pass a function that runs or records the closures.
using PostToUi = std::function<bool(UiClosure)>;

// The real poster: queues the closure onto the UI thread through a weak handle of the window; a
// closure for a window that is gone is dropped. False once the application is going down.
PostToUi ui_poster(AppWindow& window);

}  // namespace quorv
