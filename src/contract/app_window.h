#pragma once

#include "contract/input_times.h"
#include "contract/main_window_interface.h"
#include "contract/shared_globals.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class QQmlApplicationEngine;
class QQuickWindow;

namespace quorv {

// The main window: owns the UI globals, the QML engine and the root window it loads;
// its own members (properties, show-callbacks, timers) come from MainWindowInterface.
class AppWindow : public MainWindowInterface {
    Q_OBJECT
public:
    // Loads the root window; on failure returns null and sets `error`.
    static std::unique_ptr<AppWindow> create(std::string& error);
    ~AppWindow() override;

    // The one instance of global G; handles taken at different times denote the same global.
    template <class G>
    G& global() const {
        return globals_->get<G>();
    }

    const SharedGlobals& globals() const { return *globals_; }
    QQmlApplicationEngine& engine() { return *engine_; }
    QQuickWindow* window() const { return window_; }
    // The desktop's times of the keys and buttons the window takes.
    const InputTimes& input_times() const { return input_times_; }

    void show();

private:
    AppWindow();

    // Declared before the engine so the engine, and every binding on the globals, goes first.
    std::unique_ptr<SharedGlobals> globals_;
    InputTimes input_times_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
};

}  // namespace quorv
