/*
 * Applies what a recorder link reports to the main window: values go into the UiDevices and
 * UiReadState globals, and popups are opened through the window's invoke_ functions. Each function
 * works at once on the window it is given and keeps no state of its own. Where a function both
 * stores data and notifies the window, the data is written first, so that the handler finds it in
 * place.
 */
#include "ui_update/window_link.h"

#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"
#include "ui_update/alias_result.h"
#include "ui_update/firmware_info_update.h"
#include "ui_update/recorder_rows.h"

namespace quorv::window_link {

void new_recorder(AppWindow& window, const std::string& mac, int model_number, int connection) {
    window.global<UiDevices>().invoke_insert_mac(to_qstring(mac), model_number, connection);
}

// Two updates in a row on the same recorder: the first writes the version, the second clears the
// flags.
void version_read(AppWindow& window, const std::string& mac, int firmware_number, const std::string& firmware_text) {
    firmware_stage(window, mac, device_info_set_version(firmware_number, firmware_text));
    firmware_stage(window, mac, device_info_clear_flags());
}

void firmware_stage(AppWindow& window, const std::string& mac, const DeviceInfoUpdate& update) {
    update_firmware_info(window.globals(), mac, update);
}

// An empty `version` selects the text from UiTexts; it is read at each call, so it follows the
// text set at that moment. The row is updated before the popup opens.
void firmware_done(AppWindow& window, const std::string& mac, std::optional<std::uint32_t> version) {
    const std::string unknown = window.global<UiTexts>().get_lbl_firmware_unknown_version().toStdString();
    firmware_stage(window, mac, device_info_update_done(version, unknown));
    window.invoke_show_firmware_done(to_qstring(mac));
}

void firmware_failed(AppWindow& window, const std::string& mac, const std::string& error) {
    firmware_stage(window, mac, device_info_ota_failed(error));
    window.invoke_show_firmware_failed(to_qstring(mac));
}

void time_sync(AppWindow& window, const std::string& mac, bool success) {
    window.invoke_show_time_sync(success ? "OK_TIME_SYNC" : "ERR_TIME_SYNC",
                                 to_qstring(device_label(window.global<UiDevices>(), mac)));
}

// `save` is passed on in both branches, so that the outcome can be matched to the save that asked
// for it.
void alias_result(AppWindow& window, const std::string& mac, const std::string& alias, bool success, std::int32_t save) {
    if (success) window.global<UiDevices>().invoke_alias_confirmed(to_qstring(mac), to_qstring(alias), save);
    else alias_not_saved(window, save, mac);
}

// An exact text comparison, so `mac` must have the same spelling as the form's key.
bool is_wifi_form_recorder(AppWindow& window, const std::string& mac) {
    return window.global<UiDevices>().get_wifi_device_key().toStdString() == mac;
}

// Writes the status without comparing recorders, as it gets no key; a caller with a reading for a
// particular recorder has to ask is_wifi_form_recorder first.
void show_wifi_status(AppWindow& window, int source, bool connected, const std::string& ssid) {
    auto& devices = window.global<UiDevices>();
    devices.set_wifi_status_source(source);
    devices.set_wifi_net_connected(connected);
    devices.set_wifi_ssid(to_qstring(ssid));
}

void end_wifi_loading(AppWindow& window) { window.global<UiDevices>().set_wifi_loading(false); }

// Makes that comparison itself and drops the list of another recorder. An empty `ssids` for the
// right one clears the networks shown.
void networks(AppWindow& window, const std::string& mac, const std::vector<std::string>& ssids) {
    if (!is_wifi_form_recorder(window, mac)) return;
    QStringList names;
    for (const auto& ssid : ssids) names << to_qstring(ssid);
    window.global<UiDevices>().set_wifi_networks(names);
}

// The window property is an int, hence the cast; the count must fit into it.
void fetched_count(AppWindow& window, std::size_t count) { window.set_fetched_events_count(static_cast<int>(count)); }

// The notification carries only the recorder's key, so the rows have to be stored before it goes
// out.
void events_downloaded(AppWindow& window, const std::string& mac, std::vector<FetchedEvent> rows) {
    window.global<UiReadState>().set_downloaded_events(std::move(rows));
    window.invoke_events_downloaded(to_qstring(mac));
}

void fetch_failed(AppWindow& window) { window.invoke_show_fetch_failed(); }

std::vector<UiDeviceRow> placeholder_rows(const std::vector<std::string>& keys, int connection) {
    std::vector<UiDeviceRow> rows;
    rows.reserve(keys.size());
    for (const auto& key : keys) {
        UiDeviceRow row;
        row.mac = key;
        row.connection = connection;
        row.aux_flag_a = true;  // connecting
        rows.push_back(std::move(row));
    }
    return rows;
}

// `flag` is a member pointer, which lets one function serve the flags of different links:
// &UiDeviceRow::usb_attached, for example, changes the USB flag and no other.
void set_row_link_flag(AppWindow& window, std::size_t index, bool UiDeviceRow::*flag, bool connected,
                       std::optional<int> connection_order) {
    auto& model = window.global<UiDevices>().get_connected_devices();
    // With three rows the indexes 0 to 2 pass and 3 returns here, before at() is reached.
    if (index >= model.size()) return;
    // A copy of the row: the changes reach the model only through set_row below.
    UiDeviceRow row = model.at(index);
    row.*flag = connected;
    if (connection_order) row.connect_order = *connection_order;
    model.set_row(index, row);
}

}  // namespace quorv::window_link
