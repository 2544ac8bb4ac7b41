#include "ui_update/window_wifi_port.h"

#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "db/consistency.h"
#include "ui_update/recorder_rows.h"

namespace quorv {
namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void WindowWifiPort::set_wifi_device_code(int model_number) { window_.global<UiDevices>().set_wifi_device_code(model_number); }
std::string WindowWifiPort::wifi_form_key() { return window_.global<UiDevices>().get_wifi_device_key().toStdString(); }
void WindowWifiPort::set_wifi_status_source(int source) { window_.global<UiDevices>().set_wifi_status_source(source); }
void WindowWifiPort::set_wifi_net_connected(bool connected) {
    window_.global<UiDevices>().set_wifi_net_connected(connected);
}
void WindowWifiPort::set_wifi_ssid(const std::string& ssid) { window_.global<UiDevices>().set_wifi_ssid(qt(ssid)); }
void WindowWifiPort::set_wifi_loading(bool loading) { window_.global<UiDevices>().set_wifi_loading(loading); }

void WindowWifiPort::set_wifi_networks(const std::vector<std::string>& ssids) {
    QStringList list;
    for (const auto& ssid : ssids) list << qt(ssid);
    window_.global<UiDevices>().set_wifi_networks(list);
}

void WindowWifiPort::alias_confirmed(const std::string& mac, const std::string& alias) {
    window_.global<UiDevices>().invoke_alias_confirmed(qt(mac), qt(alias));
}
void WindowWifiPort::set_alias_text(const std::string& text) { window_.global<UiDevices>().set_alias_text(qt(text)); }
void WindowWifiPort::increment_alias_popup_tick() {
    auto& devices = window_.global<UiDevices>();
    devices.set_alias_popup_tick(devices.get_alias_popup_tick() + 1);
}

std::vector<wifi::ConnectedRecorderRow> WindowWifiPort::connected_devices() {
    std::vector<wifi::ConnectedRecorderRow> rows;
    for (const auto& row : window_.global<UiDevices>().get_connected_devices().rows())
        rows.push_back({row.mac, row.model_number, row.wifi_reachable});
    return rows;
}

void WindowWifiPort::set_row_wifi_connected(std::size_t index, bool connected, std::optional<int> connection_order) {
    window_link::set_row_link_flag(window_, index, &UiDeviceRow::wifi_reachable, connected, connection_order);
}

std::string WindowWifiPort::unknown_version_text() {
    return window_.global<UiTexts>().get_lbl_firmware_unknown_version().toStdString();
}

void WindowWifiPort::show_firmware_done(const std::string& mac) { window_.invoke_show_firmware_done(qt(mac)); }
void WindowWifiPort::show_firmware_failed(const std::string& mac) { window_.invoke_show_firmware_failed(qt(mac)); }

void WindowWifiPort::refresh_device_summary() { quorv::refresh_device_summary(window_.globals()); }

int WindowWifiPort::classify_event(int model_number, const FetchedEvent& row) {
    return static_cast<int>(db::classify_event(model_number, row.event_type, row.event_marker, row.token));
}

bool WindowWifiPort::check_firmware(const std::string& mac, int model_number, std::uint8_t version) {
    return update_.send(update::command::CheckFirmware{mac, model_number, version});
}

}  // namespace quorv
