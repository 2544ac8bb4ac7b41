/*
 * Defers a call to the window through Qt's event queue.
 */
#include "controller/later_turn.h"

#include "contract/app_window.h"

#include <QMetaObject>
#include <QPointer>

namespace quorv::controller {

void on_later_turn(AppWindow& window, std::function<void(AppWindow&)> step) {
    QMetaObject::invokeMethod(
        &window,
        [weak = QPointer<AppWindow>(&window), step = std::move(step)] {
            if (weak) step(*weak);
        },
        Qt::QueuedConnection);
}

}  // namespace quorv::controller
