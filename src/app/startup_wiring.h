#pragma once

#include "controller/handler_context.h"
#include "db/db_worker.h"
#include "settings/settings.h"
#include "update/update_worker.h"
#include "usb/cdc_thread.h"
#include "usb/hid_thread.h"
#include "wifi/wifi_worker.h"

#include <filesystem>
#include <memory>
#include <optional>

class QThread;

namespace quorv {
class AppWindow;
}

namespace quorv::app {

// Everything start-up creates between the main window and the event loop, kept until the end of
// the program and let go in reverse order.
struct StartupWiring {
    db::DbWorkerHandle db;
    Settings first_settings;
    // Where a settings.json read at start-up and refused was kept.
    std::optional<std::filesystem::path> rejected_settings;
    wifi::WifiWorkerHandles wifi;
    usb::HidWorkerHandle hid;
    usb::CdcWorkerHandle cdc;
    update::UpdateWorker update;
    QThread* keyboard_reader = nullptr;
    controller::HandlerContext handlers;
};

// Starts the worker threads, registers the handlers, applies settings, language and contact data,
// sends the first database commands and sets the first dates. Shows nothing; call before the loop.
std::unique_ptr<StartupWiring> wire_startup(AppWindow& window);

// SIGTERM, SIGINT and SIGHUP close the window as the user would, so the close handling runs (a
// running import is waited for, an open file dialog cancelled) and the loop ends. Call once.
void close_on_termination_request(AppWindow& window);

// Shows the main window, maximised when the settings say so; a refused settings.json is told in
// a popup once the window has drawn its first frame.
void show_main_window(AppWindow& window, const StartupWiring& wiring);

}  // namespace quorv::app
