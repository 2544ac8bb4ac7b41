#pragma once

#include <functional>

namespace quorv {

class AppWindow;

// A closure that runs on the UI thread against the main window.
using UiClosure = std::function<void(AppWindow&)>;

// How a worker hands a closure to the UI thread. Workers hold one of these;
// tests pass a function that records the closures.
using PostToUi = std::function<void(UiClosure)>;

// The real poster: queues the closure onto the UI thread through a weak handle of
// the window; a closure for a window that is gone is dropped.
PostToUi ui_poster(AppWindow& window);

}  // namespace quorv
