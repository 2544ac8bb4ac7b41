/*
 * Prepares and starts the keyboard reader for a window. One function builds the context, another
 * picks the input source, and the short spawn_keyboard_reader overload joins both and hands them
 * to the full one. The settings handler and the listener thread work on copies of the same
 * context, and the handler is registered before the thread starts.
 */
#include "app/keyboard_reader_startup.h"

#include "common/log.h"
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "keyboard_rfid/format_check.h"
#include "keyboard_rfid/reader_identity.h"
#include "keyboard_rfid/reader_listener.h"
#include "platform/evdev_keyboard_source.h"
#include "platform/hid_hidapi.h"
#include "platform/scripted_keyboard_source.h"
#include "ui_update/window_poster.h"
#include "ui_update/window_reader_results.h"

#include <QGuiApplication>

#include <cstdlib>

namespace quorv::app {

keyboard_rfid::ReaderContext reader_context_for(AppWindow& window) {
    keyboard_rfid::ReaderContext context;
    context.results = window_reader_results(ui_poster(window));
    context.hid = std::make_shared<HidapiBackend>();
    // Stored by hand first, because the signal below reports only later changes, not the state the
    // application is already in.
    context.app_active->store(QGuiApplication::applicationState() == Qt::ApplicationActive);
    // The window is the connection's context object, so the connection ends with it.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &window,
                     [active = context.app_active](Qt::ApplicationState state) {
                         active->store(state == Qt::ApplicationActive);
                     });
    return context;
}

std::shared_ptr<RawKeyboardSource> keyboard_source_from_environment() {
    const char* script = std::getenv("QUORV_KEYBOARD_INPUT");
    // A variable set to an empty string counts as unset and gives the evdev source.
    if (script && *script)
        return std::make_shared<ScriptedKeyboardSource>(std::string(script), [](const std::string& line) {
            log::warn("[keyboard_rfid] QUORV_KEYBOARD_INPUT: nieznany wiersz: " + line);
        });
    return std::make_shared<EvdevKeyboardSource>(keyboard_rfid::is_reader_name,
                                                 [](const std::string& devnode, const std::string& error) {
                                                     log::warn("[keyboard_rfid] Nie można czytać " + devnode + ": " +
                                                               error);
                                                 });
}

QThread* spawn_keyboard_reader(AppWindow& window, keyboard_rfid::ReaderContext context,
                               std::shared_ptr<RawKeyboardSource> source) {
    // The lambda must copy the context here, since the last line moves it into the listener.
    window.global<UiDevices>().on_keyboard_reader_settings([context](const QString& key) {
        keyboard_rfid::handle_keyboard_reader_settings(context, key.toStdString());
    });
    return keyboard_rfid::start_keyboard_listener(std::move(context), std::move(source));
}

QThread* spawn_keyboard_reader(AppWindow& window) {
    return spawn_keyboard_reader(window, reader_context_for(window), keyboard_source_from_environment());
}

}  // namespace quorv::app
