/*
 * Takes a recorder's new alias from the window along one of three ways: to the recorder over CDC,
 * to the recorder over WiFi, or straight to the database. save_alias numbers each save it lets
 * through, and the number travels with the command. When a recorder has taken the alias,
 * alias_confirmed brings that number back and store_confirmed passes the alias on to the database
 * under it.
 */
#include "controller/alias_handlers.h"

#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "controller/handler_context.h"
#include "common/log.h"
#include "common/send_or_log.h"
#include "ui_update/alias_result.h"
#include "ui_update/recorder_rows.h"

#include <QPointer>

#include <algorithm>
#include <string>

namespace quorv::controller {
namespace {

// Another recorder's row already bears the alias.
bool alias_taken(const UiDevices& devices, const std::string& mac, const std::string& alias) {
    const auto& rows = devices.get_connected_devices().rows();
    // The comparison is exact, so "Hall" and "hall" are two aliases. The recorder's own row is
    // skipped, so saving its present alias again is no duplicate.
    return std::any_of(rows.begin(), rows.end(),
                       [&](const UiDeviceRow& row) { return row.mac != mac && row.alias == alias; });
}

void save_alias(UiDevices& devices, const HandlerContext& links, const std::string& mac, const std::string& alias,
                bool force) {
    // An empty alias may be shared by many recorders, so it is not checked; `force` skips the
    // check too.
    if (!force && !alias.empty() && alias_taken(devices, mac, alias)) {
        // Raising the tick is the whole answer to a duplicate: no save number is drawn and nothing
        // is sent.
        devices.set_alias_check_tick(devices.get_alias_check_tick() + 1);
        return;
    }
    const std::int32_t save = next_alias_save(devices);
    bool sent = false;
    if (device_usb_connection(devices, mac) == 2) {
        sent = send_or_log("SaveAlias", links.cdc, usb::CdcCommand{usb::cdc_command::SaveAlias{mac, alias, save}});
    } else if (const auto address = wifi_address_of(*links.wifi_state.discovered_recorders, mac)) {
        sent = send_or_log("SetAlias", links.wifi, wifi::WifiCommand{wifi::command::SetAlias{alias, *address, mac, save}});
    } else {
        // The database's answer gives the result (alias_stored).
        sent = send_or_log("UpdateAlias", links.db, db::DbCommand{db::cmd::UpdateAlias{mac, alias, save}});
    }
    if (!sent) show_alias_result(devices, "ERR_ALIAS");
}

// A recorder took the alias of `save`: the database's answer finishes that save.
void store_confirmed(AppWindow& window, const db::DbSender& db, db::cmd::UpdateAlias confirmed) {
    // The command gets a copy, because `confirmed` is still needed below to report a failed send
    // under its save number.
    const Status sent = db.send(db::DbCommand{confirmed});
    if (sent) return;
    log::error("Błąd wysyłania UpdateAlias (potwierdzony): " + sent.error().message);
    alias_stored(window, confirmed, db::StoreFailure{false, sent.error().message});
}

}  // namespace

void register_alias_handlers(const HandlerContext& context) {
    if (!context.window) return;
    const QPointer<UiDevices> devices(&context.window->global<UiDevices>());
    devices->on_save_alias([devices, links = context](const QString& mac, const QString& alias, bool force) {
        if (devices) save_alias(*devices, links, mac.toStdString(), alias.toStdString(), force);
    });
    devices->on_alias_confirmed([window = context.window, db = context.db](const QString& mac, const QString& alias, int save) {
        if (window) store_confirmed(*window, db, db::cmd::UpdateAlias{mac.toStdString(), alias.toStdString(), save, true});
    });
}

}  // namespace quorv::controller
