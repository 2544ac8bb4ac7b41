#include "keyboard_rfid/detached_thread.h"

#include <QCoreApplication>
#include <QThread>

namespace quorv::keyboard_rfid {

void start_detached_thread(std::function<void()> body) {
    QThread* thread = QThread::create(std::move(body));
    // Deleted by the main thread's event loop; a thread created elsewhere has none of its own.
    if (auto* app = QCoreApplication::instance()) {
        thread->moveToThread(app->thread());
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    }
    thread->start();
}

}  // namespace quorv::keyboard_rfid
