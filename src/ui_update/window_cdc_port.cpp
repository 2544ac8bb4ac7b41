#include "ui_update/window_cdc_port.h"

#include "contract/app_window.h"
#include "contract/shared_globals.h"

#include <cstdint>

namespace quorv {
namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void WindowCdcPort::set_wifi_devices(std::vector<usb::UsbPlaceholderRow> rows) {
    window_.global<UiDevices>().set_wifi_devices(window_link::placeholder_rows(std::move(rows)));
}

std::string WindowCdcPort::wifi_form_key() { return window_.global<UiDevices>().get_wifi_device_key().toStdString(); }

void WindowCdcPort::set_wifi_status_source(int source) { window_.global<UiDevices>().set_wifi_status_source(source); }

void WindowCdcPort::set_wifi_net_connected(bool connected) {
    window_.global<UiDevices>().set_wifi_net_connected(connected);
}

void WindowCdcPort::set_wifi_ssid(const std::string& ssid) { window_.global<UiDevices>().set_wifi_ssid(qt(ssid)); }

void WindowCdcPort::set_wifi_loading(bool loading) { window_.global<UiDevices>().set_wifi_loading(loading); }

void WindowCdcPort::set_wifi_networks(const std::vector<std::string>& ssids) {
    QStringList names;
    for (const auto& ssid : ssids) names << qt(ssid);
    window_.global<UiDevices>().set_wifi_networks(names);
}

void WindowCdcPort::alias_confirmed(const std::string& mac, const std::string& alias) {
    window_.global<UiDevices>().invoke_alias_confirmed(qt(mac), qt(alias));
}

void WindowCdcPort::set_alias_text(const std::string& text) { window_.global<UiDevices>().set_alias_text(qt(text)); }

void WindowCdcPort::increment_alias_popup_tick() {
    auto& devices = window_.global<UiDevices>();
    const int tick = devices.get_alias_popup_tick();
    if (tick < INT32_MAX) devices.set_alias_popup_tick(tick + 1);
}

std::string WindowCdcPort::unknown_version_text() {
    return window_.global<UiTexts>().get_lbl_firmware_unknown_version().toStdString();
}

void WindowCdcPort::show_wifi_result(const std::string& status_code) { window_.invoke_show_wifi_result(qt(status_code)); }

void WindowCdcPort::show_firmware_done(const std::string& mac) { window_.invoke_show_firmware_done(qt(mac)); }

void WindowCdcPort::show_firmware_failed(const std::string& mac) { window_.invoke_show_firmware_failed(qt(mac)); }

}  // namespace quorv
