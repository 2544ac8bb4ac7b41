/*
 * Passes the read command for one recorder to the thread of its link and turns a failed send into
 * the window's failure path. A successful send means only that the command was handed over, not
 * that events were read.
 */
#include "controller/fetch_state.h"

#include "contract/app_window.h"
#include "common/send_or_log.h"
#include "common/log.h"
#include "contract/qt_text.h"
#include "controller/later_turn.h"

namespace quorv::controller {

void end_fetch_run_later(AppWindow& window) {
    on_later_turn(window, [](AppWindow& w) { w.invoke_show_fetch_failed(); });
}

FetchRoutine::FetchRoutine(Sender<usb::HidCommand> hid, Sender<usb::CdcCommand> cdc, Sender<wifi::WifiCommand> wifi)
    : hid_(std::move(hid)), cdc_(std::move(cdc)), wifi_(std::move(wifi)) {}

// The link's address goes into the command and the MAC only into the log, since the two differ
// over WiFi.
bool FetchRoutine::send(const FetchTarget& target) const {
    switch (target.link.kind) {
    case FetchLink::Kind::Hid:
        log::info("ReadEvents (HID): " + target.mac);
        return send_or_log("ReadEvents (HID)", hid_, usb::HidCommand{usb::hid_command::ReadEvents{target.link.address}});
    case FetchLink::Kind::Cdc:
        log::info("ReadEvents (CDC): " + target.mac);
        return send_or_log("ReadEvents (CDC)", cdc_, usb::CdcCommand{usb::cdc_command::ReadEvents{target.link.address}});
    case FetchLink::Kind::Wifi:
        log::info("WIFI: TX ReadEvents " + target.mac);
        return send_or_log("WiFi ReadEvents", wifi_, wifi::WifiCommand{wifi::command::ReadEvents{target.link.address}});
    }
    return false;
}

void FetchRoutine::fetch_device_events(AppWindow* window, const SharedUiState& state, const FetchTarget& target) const {
    if (window) {
        // The caller has to set devices_total beforehand; a run of one recorder gives false.
        window->set_fetch_several_devices(state.devices_total > 1);
        window->set_fetch_device_text(to_qstring(target.label));
        window->set_fetch_over_network(target.link.kind == FetchLink::Kind::Wifi);
    }
    // send stands first in the condition, so the command goes out even without a window.
    if (!send(target) && window) end_fetch_run_later(*window);
}

}  // namespace quorv::controller
