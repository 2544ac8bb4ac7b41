#include "app/stand_in_workers.h"

#include "common/log.h"
#include "contract/app_window.h"
#include "contract/shared_globals.h"

#include <QThread>

namespace quorv::stand_in {

QThread* spawn_keyboard_reader(AppWindow& window) {
    window.global<UiDevices>().on_keyboard_reader_settings([](const QString& reader) {
        log::info("Keyboard reader settings for " + reader.toStdString() + " (reader not built yet)");
    });
    QThread* thread = QThread::create([] { log::info("[Keyboard reader] listener started (reader not built yet)"); });
    thread->start();
    return thread;
}

}  // namespace quorv::stand_in
