#include "controller/recorder_list_handlers.h"

#include "app/recorder_rows.h"
#include "app/window_signal_relay.h"
#include "common/log.h"
#include "contract/app_window.h"

#include <QPointer>

namespace quorv {
namespace {

constexpr const char* kClosedChannel = "kanał zamknięty";

}  // namespace

void handle_discover_devices(const UiDevices& devices, const Sender<wifi::WifiCommand>& wifi) {
    if (!wifi.send(wifi::command::SearchDevices{wifi_device_macs(devices)}))
        log::error(std::string("Błąd wysyłania DiscoverDevices: ") + kClosedChannel);
}

void handle_insert_mac(const Sender<db::DbCommand>& db, const std::string& mac, int model_number, int connection) {
    if (!db.send(db::cmd::InsertMac{mac, static_cast<std::uint32_t>(model_number), static_cast<std::uint32_t>(connection)}))
        log::error(std::string("Błąd wysyłania InsertMac: ") + kClosedChannel);
}

void handle_delete_device(const Sender<db::DbCommand>& db, const std::string& mac) {
    if (!db.send(db::cmd::DeleteDevice{mac})) log::error(std::string("Błąd wysyłania DeleteDevice: ") + kClosedChannel);
}

void register_recorder_list_handlers(AppWindow& window, Sender<db::DbCommand> db, Sender<wifi::WifiCommand> wifi) {
    auto& devices = window.global<UiDevices>();
    devices.on_insert_mac([db](const QString& mac, int model_number, int connection) {
        handle_insert_mac(db, mac.toStdString(), model_number, connection);
    });
    devices.on_delete_device([db](const QString& mac) { handle_delete_device(db, mac.toStdString()); });
    QPointer<AppWindow> weak(&window);
    const bool connected = WindowSignalRelay::connect_to(window, "discover_devices", [weak, wifi = std::move(wifi)] {
        if (weak) handle_discover_devices(weak->global<UiDevices>(), wifi);
    });
    if (!connected) log::info("Main window has no callback discover_devices");
}

}  // namespace quorv
