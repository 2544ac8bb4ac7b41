#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class QQmlApplicationEngine;
class QQuickWindow;

namespace quorv {

// The main window: owns the QML engine and the root window it loads.
class AppWindow : public QObject {
    Q_OBJECT
public:
    // Loads the root window; on failure returns null and sets `error`.
    static std::unique_ptr<AppWindow> create(std::string& error);
    ~AppWindow() override;

    QQmlApplicationEngine& engine() { return *engine_; }
    QQuickWindow* window() const { return window_; }

    void show();

private:
    AppWindow();

    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
};

}  // namespace quorv
