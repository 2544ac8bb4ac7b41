#pragma once

#include <functional>

namespace quorv {

class AppWindow;

// A closure that runs on the UI thread against the main window.
using UiClosure = std::function<void(AppWindow&)>;

// How a worker hands a closure to the UI thread. Workers hold one of these;
// tests pass a function that records the closures.
using PostToUi = std::function<void(UiClosure)>;

}  // namespace quorv
