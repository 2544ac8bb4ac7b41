/*
 * Breaks the recorder results into small steps on the main window, each a single read, write or
 * notification, so a caller decides their order. Nothing is remembered between calls: the state
 * lives in UiDevices, UiReadState and the window. The steps run at once and do no locking, so they
 * belong on the UI thread. The WiFi setters check no recorder; wifi_form_key supplies the key for
 * a caller that has to compare first.
 */
#include "ui_update/window_recorder_port.h"

#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"
#include "ui_update/firmware_info_update.h"

#include <limits>

namespace quorv::window_link {
void insert_mac(AppWindow& window, const std::string& mac, int model_number, int connection) {
    window.global<UiDevices>().invoke_insert_mac(to_qstring(mac), model_number, connection);
}

void update_firmware_info(AppWindow& window, const std::string& mac, DeviceInfoUpdate update) {
    quorv::update_firmware_info(window.globals(), mac, update);
}

// Stores the rows without telling the window; events_downloaded is the separate notice, and as it
// carries only the key it has to come after this. The result is always true.
bool set_downloaded_events(AppWindow& window, std::vector<FetchedEvent> rows) {
    window.global<UiReadState>().set_downloaded_events(std::move(rows));
    return true;
}

void events_downloaded(AppWindow& window, const std::string& mac) { window.invoke_events_downloaded(to_qstring(mac)); }

void set_fetched_events_count(AppWindow& window, std::size_t count) {
    // size_t is narrowed to the property's int, so the count must be within the range of int.
    window.set_fetched_events_count(static_cast<int>(count));
}

void show_fetch_failed(AppWindow& window) { window.invoke_show_fetch_failed(); }

void show_time_sync(AppWindow& window, const std::string& status_code, const std::string& device_label) {
    window.invoke_show_time_sync(to_qstring(status_code), to_qstring(device_label));
}

std::string device_label(AppWindow& window, const std::string& mac) {
    // Goes to the quorv function that works on UiDevices; the qualifier tells it from this wrapper
    // of the same name.
    return quorv::device_label(window.global<UiDevices>(), mac);
}

void refresh_device_list(AppWindow& window) { quorv::refresh_device_list(window); }

// Returns a copy of the key, which does not follow the form if another recorder is chosen later.
std::string wifi_form_key(AppWindow& window) { return window.global<UiDevices>().get_wifi_device_key().toStdString(); }

void set_wifi_status_source(AppWindow& window, int source) { window.global<UiDevices>().set_wifi_status_source(source); }

void set_wifi_net_connected(AppWindow& window, bool connected) {
    window.global<UiDevices>().set_wifi_net_connected(connected);
}

void set_wifi_ssid(AppWindow& window, const std::string& ssid) {
    window.global<UiDevices>().set_wifi_ssid(to_qstring(ssid));
}

void set_wifi_loading(AppWindow& window, bool loading) { window.global<UiDevices>().set_wifi_loading(loading); }

// Builds the complete list anew in the order given, duplicates included; an empty `ssids` leaves
// no networks.
void set_wifi_networks(AppWindow& window, const std::vector<std::string>& ssids) {
    QStringList names;
    for (const auto& ssid : ssids) names << to_qstring(ssid);
    window.global<UiDevices>().set_wifi_networks(names);
}

void alias_confirmed(AppWindow& window, const std::string& mac, const std::string& alias) {
    window.global<UiDevices>().invoke_alias_confirmed(to_qstring(mac), to_qstring(alias));
}

void set_alias_text(AppWindow& window, const std::string& text) {
    window.global<UiDevices>().set_alias_text(to_qstring(text));
}

void increment_alias_popup_tick(AppWindow& window) {
    auto& devices = window.global<UiDevices>();
    const int tick = devices.get_alias_popup_tick();
    // Stops at the largest int, because adding one there would be signed overflow, which is
    // undefined. A tick of 4 becomes 5; at the maximum the property is not written at all.
    if (tick < std::numeric_limits<int>::max()) devices.set_alias_popup_tick(tick + 1);
}

std::string unknown_version_text(AppWindow& window) {
    return window.global<UiTexts>().get_lbl_firmware_unknown_version().toStdString();
}

void show_firmware_done(AppWindow& window, const std::string& mac) { window.invoke_show_firmware_done(to_qstring(mac)); }

void show_firmware_failed(AppWindow& window, const std::string& mac) {
    window.invoke_show_firmware_failed(to_qstring(mac));
}

// The caller names the flag by member pointer, so the same code serves each kind of link. An empty
// `connection_order` keeps the order the row already has, as on a disconnect that should not
// renumber it.
void set_row_link_flag(AppWindow& window, std::size_t index, bool UiDeviceRow::*flag, bool connected,
                       std::optional<int> connection_order) {
    auto& model = window.global<UiDevices>().get_connected_devices();
    // An index may be out of date if the list has shrunk since it was found; for an empty list
    // even 0 returns here.
    if (index >= model.size()) return;
    UiDeviceRow row = model.at(index);
    row.*flag = connected;
    if (connection_order) row.connect_order = *connection_order;
    // Writing the whole row back is what changes the model; `row` is only a local copy.
    model.set_row(index, row);
}

// The result has one row per entry in the same order. Fields not set here keep the defaults of
// UiDeviceRow.
std::vector<UiDeviceRow> placeholder_rows(std::vector<usb::UsbPlaceholderRow> rows) {
    std::vector<UiDeviceRow> placeholders;
    placeholders.reserve(rows.size());
    for (auto& row : rows) {
        UiDeviceRow placeholder;
        // Moving the key leaves the source row's text unspecified, which is harmless as `rows`
        // belongs to this function and each entry is visited once.
        placeholder.mac = std::move(row.mac);
        placeholder.connection = row.connection;
        placeholder.aux_flag_a = true;  // connecting
        placeholders.push_back(std::move(placeholder));
    }
    return placeholders;
}

}  // namespace quorv::window_link
