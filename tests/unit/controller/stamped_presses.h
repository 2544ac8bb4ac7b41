#pragma once

// Presses that reach the window as the desktop's do, each stamped with the desktop's time and
// handled when the window's loop gets to it; a step that keeps the window busy between two of
// them; the desktop's double-click interval for one test.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>

#include <chrono>
#include <thread>

namespace quorv::test {

enum class PressBy { space, pointer };

// Sends Space, or the left button at `at`, down or up, stamped `ms`. A pointer event takes the
// device's state as it is made: each is made just before it is sent.
inline void send_stamped(QQuickWindow* window, PressBy by, QPointF at, bool down, ulong ms) {
    if (by == PressBy::space) {
        QKeyEvent key(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
        key.setTimestamp(ms);
        QCoreApplication::sendEvent(window, &key);
    } else {
        QMouseEvent button(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at, at, window->mapToGlobal(at),
                           Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        button.setTimestamp(ms);
        QCoreApplication::sendEvent(window, &button);
    }
}

// Posts one press stamped `ms`: Space down and up on the focused control, or the left button down
// and up on the middle of `target`.
inline void post_stamped_press(QQuickWindow* window, PressBy by, const QQuickItem* target, ulong ms) {
    const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QMetaObject::invokeMethod(
        window, [window, by, at, ms] {
            send_stamped(window, by, at, true, ms);
            send_stamped(window, by, at, false, ms);
        },
        Qt::QueuedConnection);
}

// Posts a step that keeps the window's thread busy for `busy`, as the answer on a large list does.
inline void post_busy_step(std::chrono::milliseconds busy) {
    QMetaObject::invokeMethod(qApp, [busy] { std::this_thread::sleep_for(busy); }, Qt::QueuedConnection);
}

// The desktop's double-click interval while it lives; the one before it afterwards.
class DoubleClickInterval {
public:
    explicit DoubleClickInterval(int ms) { QGuiApplication::styleHints()->setMouseDoubleClickInterval(ms); }
    ~DoubleClickInterval() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(before_); }
    DoubleClickInterval(const DoubleClickInterval&) = delete;
    DoubleClickInterval& operator=(const DoubleClickInterval&) = delete;

private:
    int before_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
};

}  // namespace quorv::test
