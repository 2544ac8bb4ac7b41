/*
 * Queues closures as events for the application object, which Qt runs in that object's thread.
 */
#include "ui_update/window_poster.h"

#include "contract/app_window.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

namespace quorv {

PostToUi ui_poster(AppWindow& window) {
    QPointer<AppWindow> weak(&window);
    return [weak](UiClosure closure) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QCoreApplication::closingDown()) return false;
        return QMetaObject::invokeMethod(
            app,
            [weak, closure = std::move(closure)] {
                // Tested when the closure runs, as the window may go away while it waits; true
                // from the poster means queued, not run.
                if (weak) closure(*weak);
            },
            Qt::QueuedConnection);
    };
}

}  // namespace quorv
