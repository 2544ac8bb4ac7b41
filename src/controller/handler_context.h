#pragma once

#include "common/channel.h"
#include "contract/app_window.h"
#include "controller/close_handlers.h"
#include "controller/fetch_state.h"
#include "db/db_worker.h"
#include "platform/local_time.h"
#include "update/update_command.h"
#include "usb/cdc_command.h"
#include "usb/hid_command.h"
#include "wifi/wifi_command.h"
#include "wifi/wifi_worker.h"

#include <QPointer>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

namespace quorv::controller {

// What the handlers of the UI callbacks work with: the senders of the worker threads, the state
// the handlers share, the clock and the main window. The window is held weakly: a handler raised after
// the window is gone does nothing. Handlers copy what they use.
struct HandlerContext {
    db::DbSender db;
    Sender<usb::HidCommand> hid;
    Sender<usb::CdcCommand> cdc;
    Sender<wifi::WifiCommand> wifi;
    Sender<update::UpdateCommand> update;
    // Set by the download's cancel before the update thread reads the cancel command.
    std::shared_ptr<std::atomic<bool>> update_cancel = std::make_shared<std::atomic<bool>>(false);
    // The recorders discovery found (MAC to network address) and the WiFi thread's flags.
    wifi::WifiShared wifi_state;
    std::shared_ptr<SharedUiState> fetch_state = std::make_shared<SharedUiState>();
    // The import options popup was opened by its restore opener (backups), not by the import one.
    std::shared_ptr<bool> restore_mode = std::make_shared<bool>(false);
    CloseAllowed close_allowed = std::make_shared<bool>(false);
    QPointer<AppWindow> window;
    // The program's log file, which the log export copies, and the user's Documents folder (the
    // live database and the import safety copy lie below it).
    std::filesystem::path log_file;
    std::optional<std::filesystem::path> documents;
    // The current time, as the date-range presets, the add-event form and the clock sync read it.
    platform::Clock now = [] { return std::chrono::system_clock::now(); };
};

}  // namespace quorv::controller
