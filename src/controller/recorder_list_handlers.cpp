#include "controller/recorder_list_handlers.h"

#include "app/recorder_rows.h"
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

void register_recorder_list_handlers(AppWindow& window, const std::shared_ptr<const RecorderListSenders>& senders) {
    auto& devices = window.global<UiDevices>();
    const std::weak_ptr<const RecorderListSenders> weak_senders = senders;
    devices.on_insert_mac([weak_senders](const QString& mac, int model_number, int connection) {
        if (const auto s = weak_senders.lock()) handle_insert_mac(s->db, mac.toStdString(), model_number, connection);
    });
    devices.on_delete_device([weak_senders](const QString& mac) {
        if (const auto s = weak_senders.lock()) handle_delete_device(s->db, mac.toStdString());
    });
    QPointer<AppWindow> weak(&window);
    window.on_discover_devices([weak, weak_senders] {
        const auto s = weak_senders.lock();
        if (weak && s) handle_discover_devices(weak->global<UiDevices>(), s->wifi);
    });
}

}  // namespace quorv
