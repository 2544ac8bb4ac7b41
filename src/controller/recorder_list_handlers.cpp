/*
 * Passes discovery, new recorders and deletions from the user interface to the WiFi thread and the
 * database worker. A deletion takes two calls that share one map: counting a recorder's events
 * notes which read of the lists was on screen, and the delete that follows sends that same read
 * along. The handlers only send or log; they do not wait for a result.
 */
#include "controller/recorder_list_handlers.h"

#include "common/log.h"
#include "common/send_or_log.h"
#include "contract/shared_globals.h"
#include "controller/handler_context.h"
#include "ui_update/recorder_rows.h"

#include <QPointer>

#include <map>
#include <memory>

namespace quorv::controller {
namespace {

// The read of the lists the recorder rows are shown with.
db::ListsRead shown_read(const UiDevices* devices) {
    // The pointer is null once UiDevices is destroyed; the read is then 0.
    return devices ? static_cast<db::ListsRead>(devices->get_shown_devices_read()) : 0;
}

}  // namespace

void register_recorder_list_handlers(const HandlerContext& context) {
    log::info("Discover Wi-Fi devices");
    if (!context.window) return;
    AppWindow& window = *context.window;
    window.on_discover_devices([weak = context.window, wifi = context.wifi] {
        if (!weak) return;
        send_or_log("DiscoverDevices", wifi, wifi::command::SearchDevices{wifi_device_macs(weak->global<UiDevices>())});
    });
    // A recorder's delete starts with the count of its events, at the user's click: the delete its
    // question asks for goes by the rows shown then.
    const QPointer<UiDevices> devices(&window.global<UiDevices>());
    // Both handlers below hold this map through the shared pointer, so it lives as long as either
    // of them. It is keyed by MAC, so counts for several recorders do not mix.
    const auto counted = std::make_shared<std::map<QString, db::ListsRead>>();
    window.global<UiDevices>().on_delete_device([db = context.db, devices, counted](const QString& mac) {
        // Taking the entry out makes each noted read serve one delete. If the count was made at
        // read 7 and the rows are at read 8 by now, 7 is sent; with no count noted, the read shown
        // now is used.
        auto node = counted->extract(mac);
        const db::ListsRead read = node ? node.mapped() : shown_read(devices);
        send_or_log("DeleteDevice", db, db::cmd::DeleteDevice{mac.toStdString(), read});
    });
    window.global<UiDevices>().on_count_device_events([db = context.db, devices, counted](const QString& mac) {
        // Notes the read and sends the same value with the count. Counting the same MAC again
        // overwrites the earlier note.
        const db::ListsRead read = (*counted)[mac] = shown_read(devices);
        send_or_log("CountDeviceEvents", db, db::cmd::CountDeviceEvents{mac.toStdString(), read});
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
