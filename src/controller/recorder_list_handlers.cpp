#include "controller/recorder_list_handlers.h"

#include "common/log.h"
#include "common/send_or_log.h"
#include "contract/shared_globals.h"
#include "controller/handler_context.h"
#include "ui_update/recorder_rows.h"

namespace quorv::controller {

void register_recorder_list_handlers(const HandlerContext& context) {
    log::info("Discover Wi-Fi devices");
    if (!context.window) return;
    AppWindow& window = *context.window;
    window.on_discover_devices([weak = context.window, wifi = context.wifi] {
        if (!weak) return;
        send_or_log("DiscoverDevices", wifi, wifi::command::SearchDevices{wifi_device_macs(weak->global<UiDevices>())});
    });
    window.global<UiDevices>().on_delete_device([db = context.db](const QString& mac) {
        send_or_log("DeleteDevice", db, db::cmd::DeleteDevice{mac.toStdString()});
    });
    window.global<UiDevices>().on_count_device_events([db = context.db](const QString& mac) {
        send_or_log("CountDeviceEvents", db, db::cmd::CountDeviceEvents{mac.toStdString()});
    });
    window.global<UiDevices>().on_delete_device_dropped([](const QString& mac) {
        log::info("Pominięto usunięcie urządzenia " + mac.toStdString() +
                  ": widok opuszczono przed policzeniem jego zdarzeń");
    });
    window.global<UiDevices>().on_insert_mac([db = context.db](const QString& mac, int model_number, int connection) {
        send_or_log("InsertMac", db,
                    db::cmd::InsertMac{mac.toStdString(), static_cast<std::uint32_t>(model_number),
                                       static_cast<std::uint32_t>(connection)});
    });
}

}  // namespace quorv::controller
