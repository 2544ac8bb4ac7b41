/*
 * Turns the user's actions on one recorder into a single command for the thread that can reach it.
 * The handlers bound to a MAC go through on_mac, except the WiFi save, which has two more
 * arguments; each action then asks choose_link how the recorder is attached and sends over that
 * link. Answers do not come back here: an action only sends, resets panel fields, or shows a
 * result code at once when it has no way to send. The state shared with the WiFi thread is the
 * list of discovered recorders and the flag telling whether the WiFi panel is open.
 */
#include "controller/recorder_action_handlers.h"

#include "common/send_or_log.h"
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "controller/handler_context.h"
#include "records/recorder_naming.h"
#include "ui_update/recorder_rows.h"

#include <QPointer>

#include <optional>
#include <string>

namespace quorv::controller {
namespace {

// What the actions send to and read.
struct RecorderLinks {
    Sender<usb::HidCommand> hid;
    Sender<usb::CdcCommand> cdc;
    Sender<wifi::WifiCommand> wifi;
    wifi::WifiShared wifi_shared;
    platform::Clock now;
};

// The recorder's link: the USB kind when it is attached, else its network address.
struct ChosenLink {
    std::optional<int> usb;  // 1 HID, 2 CDC
    std::optional<std::string> address;

    // An empty optional compares unequal to a number, so hid() and cdc() are both false for a
    // recorder without USB.
    bool hid() const { return usb == 1; }
    bool cdc() const { return usb == 2; }
};

// The address is looked up for a HID recorder and for one without USB, but stays empty for a CDC
// one. With usb == 1 and a known address both hid() and address hold, so callers must test hid()
// first where a HID command exists.
ChosenLink choose_link(const AppWindow& window, const RecorderLinks& links, const std::string& mac) {
    ChosenLink link{device_usb_connection(window.global<UiDevices>(), mac), std::nullopt};
    // A HID recorder falls through to WiFi where an action has no HID command.
    if (!link.cdc()) link.address = wifi_address_of(*links.wifi_shared.discovered_recorders, mac);
    return link;
}

// The time is cut down to whole seconds before the hour is added: 12:00:00.750 UTC is sent as
// 13:00:00. With no link nothing is sent.
void sync_time(AppWindow& window, const RecorderLinks& links, const std::string& mac) {
    // UTC plus one hour, no time zone: the links add the recorder's second hour.
    const auto time = std::chrono::floor<std::chrono::seconds>(links.now()) + std::chrono::hours(1);
    const ChosenLink link = choose_link(window, links, mac);
    if (link.hid())
        send_unlogged(links.hid, usb::hid_command::SetDateTime{mac, time});
    else if (link.cdc())
        send_unlogged(links.cdc, usb::cdc_command::SetDateTime{mac, time});
    else if (link.address)
        send_unlogged(links.wifi, wifi::command::SetDateTime{*link.address, {time, std::chrono::seconds(0)}});
}

// Erasing goes over USB only. A recorder reached just by its network address ends in the same
// error as one that is not connected.
void erase_flash(AppWindow& window, const RecorderLinks& links, const std::string& mac) {
    const ChosenLink link = choose_link(window, links, mac);
    if (link.hid())
        send_unlogged(links.hid, usb::hid_command::EraseFlash{mac});
    else if (link.cdc())
        send_unlogged(links.cdc, usb::cdc_command::EraseFlash{mac});
    else
        window.invoke_show_device_clear("ERR_ERASE_FLASH");
}

// Clears what the panel showed for an earlier recorder before asking for this one's status, so old
// values are not taken for the new recorder's. Loading is switched on before the request is sent;
// in the two sending branches it stays on when this returns.
void open_wifi_config(AppWindow& window, const RecorderLinks& links, const std::string& mac) {
    auto& devices = window.global<UiDevices>();
    devices.set_wifi_status_source(0);
    devices.set_wifi_net_connected(false);
    devices.set_wifi_ssid({});
    devices.set_wifi_form_text_a({});
    devices.set_wifi_form_text_b({});
    devices.set_wifi_loading(true);
    const ChosenLink link = choose_link(window, links, mac);
    if (link.cdc()) {
        // The source is 1 while the status is asked for over CDC and stays at the 0 set above for
        // a request over WiFi.
        devices.set_wifi_status_source(1);
        send_unlogged(links.cdc, usb::cdc_command::WifiStatus{mac});
    } else if (link.address) {
        // The panel opens after this request: the WiFi thread must not skip it as asked for a closed one.
        links.wifi_shared.wifi_popup_open->store(true, std::memory_order_release);
        send_unlogged(links.wifi, wifi::command::WifiStatus{*link.address});
    } else {
        // Without a link no request goes out, so no answer could end the loading state; it is
        // ended here.
        devices.set_wifi_loading(false);
    }
}

// A HID recorder is scanned through its network address, as there is no HID branch; with neither
// CDC nor an address nothing is sent.
void scan_wifi_networks(AppWindow& window, const RecorderLinks& links, const std::string& mac) {
    const ChosenLink link = choose_link(window, links, mac);
    if (link.cdc())
        send_unlogged(links.cdc, usb::cdc_command::ScanWifiNetworks{mac});
    else if (link.address)
        send_unlogged(links.wifi, wifi::command::ScanWifiNetworks{*link.address});
}

void save_wifi_data(AppWindow& window, const RecorderLinks& links, const std::string& mac, const std::string& ssid,
                    const std::string& password) {
    // The network is checked before the link is chosen, so a bad name or password gives
    // INVALID_WIFI even when the recorder is not connected.
    if (!is_valid_wifi_network(ssid, password)) {
        window.invoke_show_wifi_result("INVALID_WIFI");
        return;
    }
    const ChosenLink link = choose_link(window, links, mac);
    if (link.cdc())
        send_unlogged(links.cdc, usb::cdc_command::SetWifiNetwork{mac, ssid, password});
    else if (link.address)
        send_unlogged(links.wifi, wifi::command::SetWifiNetwork{ssid, password, *link.address});
    else
        window.invoke_show_wifi_result("MUST_CONN_SAVE");
}

// The reset has only a CDC command, so a recorder on HID or WiFi gets ERR_WIFI_RESET.
void wifi_reset(AppWindow& window, const RecorderLinks& links, const std::string& mac) {
    if (choose_link(window, links, mac).cdc())
        send_unlogged(links.cdc, usb::cdc_command::WifiReset{mac});
    else
        window.invoke_show_wifi_result("ERR_WIFI_RESET");
}

// Runs `action` with the window and the MAC while the window exists.
template <class Action>
auto on_mac(const QPointer<AppWindow>& weak, const RecorderLinks& links, Action action) {
    // The closure keeps its own copies of the pointer and the links, since it runs long after the
    // registering function's locals are gone.
    return [weak, links, action](const QString& mac) {
        if (weak) action(*weak, links, mac.toStdString());
    };
}

}  // namespace

void register_recorder_action_handlers(const HandlerContext& context) {
    if (!context.window) return;
    AppWindow& window = *context.window;
    const RecorderLinks links{context.hid, context.cdc, context.wifi, context.wifi_state, context.now};
    const QPointer<AppWindow> weak = context.window;
    auto& devices = window.global<UiDevices>();
    devices.on_sync_time(on_mac(weak, links, sync_time));
    devices.on_erase_flash(on_mac(weak, links, erase_flash));
    devices.on_open_wifi_config(on_mac(weak, links, open_wifi_config));
    devices.on_scan_wifi_networks(on_mac(weak, links, scan_wifi_networks));
    devices.on_wifi_reset(on_mac(weak, links, wifi_reset));
    devices.on_save_wifi_data([weak, links](const QString& mac, const QString& ssid, const QString& password) {
        if (weak) save_wifi_data(*weak, links, mac.toStdString(), ssid.toStdString(), password.toStdString());
    });
    // Needs no window, so only the flag is captured. It is the same flag open_wifi_config raises
    // before its WiFi request; closing the panel lowers it here.
    devices.on_wifi_panel_action([open_flag = links.wifi_shared.wifi_popup_open](bool open) {
        open_flag->store(open, std::memory_order_release);
    });
    devices.on_wifi_needs_firmware([weak] {
        if (weak) weak->invoke_show_wifi_result("MUST_UPDATE_FIRMWARE");
    });
}

}  // namespace quorv::controller
