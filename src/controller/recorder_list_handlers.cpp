#include "controller/recorder_list_handlers.h"

#include "ui_update/recorder_rows.h"
#include "common/log.h"
#include "contract/app_window.h"
#include "contract/shared_globals.h"

#include <QPointer>

namespace quorv {

void register_link_handlers(AppWindow& window, Sender<wifi::WifiCommand> wifi, db::DbSender db) {
    QPointer<AppWindow> weak(&window);
    window.on_discover_devices([weak, wifi = std::move(wifi)] {
        if (!weak) return;
        if (!wifi.send(wifi::command::SearchDevices{wifi_device_macs(weak->global<UiDevices>())}))
            log::error("Błąd wysyłania DiscoverDevices: kanał zamknięty");
    });
    window.global<UiDevices>().on_delete_device([db](const QString& mac) {
        if (!db.send(db::cmd::DeleteDevice{mac.toStdString()})) log::error("Błąd wysyłania DeleteDevice: kanał zamknięty");
    });
    window.global<UiDevices>().on_insert_mac([db = std::move(db)](const QString& mac, int model_number, int connection) {
        if (!db.send(db::cmd::InsertMac{mac.toStdString(), static_cast<std::uint32_t>(model_number),
                                        static_cast<std::uint32_t>(connection)}))
            log::error("Błąd wysyłania InsertMac: kanał zamknięty");
    });
}

}  // namespace quorv
