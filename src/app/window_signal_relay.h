#pragma once

#include <QObject>

#include <functional>
#include <string>

namespace quorv {

class AppWindow;

// Runs a handler whenever the main window's root item emits a signal without arguments.
class WindowSignalRelay final : public QObject {
    Q_OBJECT
public:
    // False (and nothing connected) when the root item declares no such signal.
    static bool connect_to(AppWindow& window, const std::string& signal, std::function<void()> handler);

private:
    WindowSignalRelay(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}
    Q_SLOT void fire() { handler_(); }

    std::function<void()> handler_;
};

}  // namespace quorv
