#include "controller/recorder_list_handlers.h"

#include "common/log.h"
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
        if (!wifi.send(wifi::command::SearchDevices{wifi_device_macs(weak->global<UiDevices>())}))
            log::error("Błąd wysyłania DiscoverDevices: kanał zamknięty");
    });
    window.global<UiDevices>().on_delete_device([db = context.db](const QString& mac) {
        if (!db.send(db::cmd::DeleteDevice{mac.toStdString()})) log::error("Błąd wysyłania DeleteDevice: kanał zamknięty");
    });
    window.global<UiDevices>().on_insert_mac([db = context.db](const QString& mac, int model_number, int connection) {
        if (!db.send(db::cmd::InsertMac{mac.toStdString(), static_cast<std::uint32_t>(model_number),
                                        static_cast<std::uint32_t>(connection)}))
            log::error("Błąd wysyłania InsertMac: kanał zamknięty");
    });
}

}  // namespace quorv::controller
