/*
 * Carries out the USB links' user interface calls on the main window. Most methods convert
 * standard strings to Qt strings and pass them to a global object or to a function of the window;
 * the queries convert the other way and return values. Changing a device row takes two steps: a
 * caller lists the connected rows, then names one by its position. The methods keep no state of
 * their own, so results depend on what the window and its globals hold at the time of the call.
 */
#include "app/window_usb_port.h"

#include "app/known_tag.h"
#include "app/firmware_info_update.h"
#include "app/recorder_rows.h"
#include "contract/app_window.h"

#include <algorithm>

namespace quorv {
namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Takes the rows by value so that each address can be moved out instead of copied. The order of
// the rows is kept, and fields not set here keep the defaults of UiDeviceRow.
std::vector<UiDeviceRow> placeholder_rows(std::vector<UsbPlaceholderRow> rows) {
    std::vector<UiDeviceRow> out;
    out.reserve(rows.size());
    for (auto& row : rows) {
        UiDeviceRow device;
        device.mac = std::move(row.mac);
        device.connection = row.connection;
        device.aux_flag_a = true;  // connecting
        out.push_back(std::move(device));
    }
    return out;
}

}  // namespace

void WindowUsbPort::set_usb_devices(std::vector<UsbPlaceholderRow> rows) {
    window_.global<UiDevices>().set_usb_devices(placeholder_rows(std::move(rows)));
}

void WindowUsbPort::set_wifi_devices(std::vector<UsbPlaceholderRow> rows) {
    window_.global<UiDevices>().set_wifi_devices(placeholder_rows(std::move(rows)));
}

// Only the address and the USB flag of each row are handed out, in list order, so a position in
// this result can serve as the index for set_row_usb_connected() as long as the list has not
// changed in between.
std::vector<UsbRecorderRow> WindowUsbPort::connected_devices() {
    std::vector<UsbRecorderRow> out;
    for (const auto& row : window_.global<UiDevices>().get_connected_devices().rows())
        out.push_back({row.mac, row.usb_attached});
    return out;
}

void WindowUsbPort::set_row_usb_connected(std::size_t index, bool connected, std::optional<int> connection_order) {
    auto& model = window_.global<UiDevices>().get_connected_devices();
    // An index past the end, such as 3 in a list of three rows, changes nothing.
    if (index >= model.size()) return;
    // Works on a copy of the whole row, so the fields not touched here are written back as they
    // were; the change reaches the model only through set_row().
    UiDeviceRow row = model.at(index);
    row.usb_attached = connected;
    // Without a given order the row keeps the one it has.
    if (connection_order) row.connect_order = *connection_order;
    model.set_row(index, row);
}

void WindowUsbPort::insert_mac(const std::string& mac, int model_number, int connection) {
    window_.global<UiDevices>().invoke_insert_mac(qt(mac), model_number, connection);
}

void WindowUsbPort::update_firmware_info(const std::string& mac, wifi::DeviceInfoUpdate update) {
    // The namespace must be spelled out: inside the class the bare name finds this method first
    // and hides the free function. In next_sequence_number() the bare name would even compile and
    // call itself without end.
    quorv::update_firmware_info(window_.globals(), mac, update);
}

bool WindowUsbPort::set_downloaded_events(std::vector<FetchedEvent> rows) {
    window_.global<UiReadState>().set_downloaded_events(std::move(rows));
    return true;
}

// The address is not used; the window's function takes no argument.
void WindowUsbPort::events_downloaded(const std::string&) { window_.invoke_events_downloaded(); }

void WindowUsbPort::set_fetched_events_count(std::size_t count) {
    // Limits the count before the cast, since an int cannot hold every std::size_t: 3000000000 is
    // passed on as 2147483647.
    window_.set_fetched_events_count(static_cast<int>(std::min<std::size_t>(count, INT32_MAX)));
}

void WindowUsbPort::show_fetch_failed() { window_.invoke_show_fetch_failed(); }

void WindowUsbPort::show_time_sync(const std::string& status_code, const std::string& device_label) {
    window_.invoke_show_time_sync(qt(status_code), qt(device_label));
}

void WindowUsbPort::show_device_clear(const std::string& status_code) {
    window_.invoke_show_device_clear(qt(status_code));
}

void WindowUsbPort::show_new_tag(const std::string& tag, const std::string& device_label) {
    window_.invoke_show_new_tag(qt(tag), qt(device_label));
}

std::string WindowUsbPort::device_label(const std::string& mac) {
    return quorv::device_label(window_.global<UiDevices>(), mac);
}

int WindowUsbPort::next_sequence_number() { return quorv::next_sequence_number(); }

void WindowUsbPort::refresh_device_list() { quorv::refresh_device_list(window_); }

// Inverts the free function's answer: true means the tag is not new.
bool WindowUsbPort::select_known_tag(const std::string& tag) { return !is_new_tag(window_.globals(), tag); }

std::string WindowUsbPort::wifi_form_key() { return window_.global<UiDevices>().get_wifi_device_key().toStdString(); }

void WindowUsbPort::set_wifi_status_source(int source) { window_.global<UiDevices>().set_wifi_status_source(source); }

void WindowUsbPort::set_wifi_net_connected(bool connected) {
    window_.global<UiDevices>().set_wifi_net_connected(connected);
}

void WindowUsbPort::set_wifi_ssid(const std::string& ssid) { window_.global<UiDevices>().set_wifi_ssid(qt(ssid)); }

void WindowUsbPort::set_wifi_loading(bool loading) { window_.global<UiDevices>().set_wifi_loading(loading); }

void WindowUsbPort::set_wifi_networks(const std::vector<std::string>& ssids) {
    QStringList names;
    for (const auto& ssid : ssids) names << qt(ssid);
    // The names are collected first and set in one call, so an empty input sets an empty list.
    window_.global<UiDevices>().set_wifi_networks(names);
}

void WindowUsbPort::alias_confirmed(const std::string& mac, const std::string& alias) {
    window_.global<UiDevices>().invoke_alias_confirmed(qt(mac), qt(alias));
}

void WindowUsbPort::set_alias_text(const std::string& text) { window_.global<UiDevices>().set_alias_text(qt(text)); }

void WindowUsbPort::increment_alias_popup_tick() {
    auto& devices = window_.global<UiDevices>();
    const int tick = devices.get_alias_popup_tick();
    // Stays at the highest value once it is reached, because adding one there would overflow a
    // signed int, which is undefined in C++.
    if (tick < INT32_MAX) devices.set_alias_popup_tick(tick + 1);
}

std::string WindowUsbPort::unknown_version_text() {
    return window_.global<UiTexts>().get_lbl_firmware_unknown_version().toStdString();
}

void WindowUsbPort::show_wifi_result(const std::string& status_code) {
    window_.invoke_show_wifi_result(qt(status_code));
}

void WindowUsbPort::show_firmware_done(const std::string& mac) {
    window_.invoke_show_firmware_done(qt(mac));
}

void WindowUsbPort::show_firmware_failed(const std::string& mac) {
    window_.invoke_show_firmware_failed(qt(mac));
}

}  // namespace quorv
