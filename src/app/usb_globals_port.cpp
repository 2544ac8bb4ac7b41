/*
 * Carries recorder results into the window's globals and root callbacks. Plain strings and row
 * structs come in, are turned into Qt types, and end up either in a global's property or in a
 * callback raised by name. Changes to a recorder row follow one pattern: copy the row, edit the
 * copy, write it back with set_row. Firmware data for a MAC without a row waits in the device
 * infos list instead. The row helpers it calls are for the UI thread only, so these methods belong
 * there too.
 */
#include "app/usb_globals_port.h"

#include "app/known_tag.h"
#include "app/main_window_ops.h"
#include "app/recorder_rows.h"
#include "common/log.h"
#include "contract/app_window.h"

#include <QMetaObject>
#include <QQuickWindow>

#include <algorithm>

namespace quorv {
namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Raises a root callback that takes texts; a member the window does not declare is logged and skipped.
template <class... Texts>
void invoke_window_callback_with(AppWindow& window, const char* name, const Texts&... texts) {
    // Each text travels as a QVariant, the type that untyped QML function parameters have. The
    // call also fails when the number of arguments differs from the declaration, which gives the
    // same log line as a missing member.
    QQuickWindow* root = window.window();
    if (!root || !QMetaObject::invokeMethod(root, name, Q_ARG(QVariant, QVariant(qt(texts)))...))
        log::info(std::string("Main window has no callback ") + name);
}

// Takes the rows by value so that the MAC strings can be moved out; fields not set here keep their
// defaults.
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

// Filled by position, so the order must match the declaration of DeviceFirmwareFields; swapping
// two fields of the same type would still compile.
wifi::DeviceFirmwareFields firmware_fields(const UiDeviceRow& row) {
    return {row.firmware_number, row.firmware_text,   row.status_text,      row.uploading,  row.upload_percent,
            row.restarting,      row.restart_percent, row.update_available, row.update_done};
}

// The way back from firmware_fields. A field present in only one of the two would lose its update
// or be overwritten with a default.
void put_firmware_fields(UiDeviceRow& row, const wifi::DeviceFirmwareFields& f) {
    row.firmware_number = f.firmware_number;
    row.firmware_text = f.current_version_str;
    row.status_text = f.status_message;
    row.uploading = f.firmware_writing;
    row.upload_percent = f.upload_percent;
    row.restarting = f.firmware_rebooting;
    row.restart_percent = f.reboot_percent;
    row.update_available = f.update_available;
    row.update_done = f.update_done;
}

}  // namespace

void UsbGlobalsPort::set_usb_devices(std::vector<UsbPlaceholderRow> rows) {
    window_.global<UiDevices>().set_usb_devices(placeholder_rows(std::move(rows)));
}

void UsbGlobalsPort::set_wifi_devices(std::vector<UsbPlaceholderRow> rows) {
    window_.global<UiDevices>().set_wifi_devices(placeholder_rows(std::move(rows)));
}

// A snapshot in row order, so a position in it serves as the index for set_row_usb_connected until
// the rows are sorted or changed.
std::vector<UsbRecorderRow> UsbGlobalsPort::connected_devices() {
    std::vector<UsbRecorderRow> out;
    for (const auto& row : window_.global<UiDevices>().get_connected_devices().rows())
        out.push_back({row.mac, row.usb_attached});
    return out;
}

void UsbGlobalsPort::set_row_usb_connected(std::size_t index, bool connected, std::optional<int> connection_order) {
    auto& model = window_.global<UiDevices>().get_connected_devices();
    // An index from an older snapshot may lie past the end by now; it is ignored.
    if (index >= model.size()) return;
    UiDeviceRow row = model.at(index);
    row.usb_attached = connected;
    // Without a new number the row keeps its old place in the connection order.
    if (connection_order) row.connect_order = *connection_order;
    model.set_row(index, row);
}

void UsbGlobalsPort::insert_mac(const std::string& mac, int model_number, int connection) {
    window_.global<UiDevices>().invoke_insert_mac(qt(mac), model_number, connection);
}

void UsbGlobalsPort::update_firmware_info(const std::string& mac, wifi::DeviceInfoUpdate update) {
    auto& devices = window_.global<UiDevices>();
    auto& model = devices.get_connected_devices();
    const auto& rows = model.rows();
    // Exact comparison, so a MAC in another case or without colons counts as having no row.
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const UiDeviceRow& r) { return r.mac == mac; });
    if (found != rows.end()) {
        UiDeviceRow row = *found;
        // The update works on a separate set of fields, so the log line can show the old version
        // text from the row beside the new one.
        auto fields = firmware_fields(row);
        update(fields);
        log::debug("update_firmware_info(" + mac + "): wiersz znaleziony bezpośrednio, current_version_str " +
                   row.firmware_text + " -> " + fields.current_version_str);
        put_firmware_fields(row, fields);
        // The distance from the start gives the index: a match on the third row writes index 2. It
        // is taken before set_row changes the model.
        model.set_row(static_cast<std::size_t>(found - rows.begin()), row);
    } else {
        log::debug("update_firmware_info(" + mac + "): BRAK wiersza w DeviceInfos — trafia do kolejki oczekujących");
        wifi::DeviceFirmwareFields fields;
        // With no row to start from, the update runs on default fields. Only the version text and
        // number are kept; progress and status are dropped.
        update(fields);
        auto pending = devices.get_device_infos().rows();
        // Removing the earlier entry first leaves one per MAC, holding the newest values.
        std::erase_if(pending, [&](const UiDeviceInfo& info) { return info.mac == mac; });
        pending.push_back({mac, fields.current_version_str, fields.firmware_number});
        devices.set_device_infos(std::move(pending));
    }
    // Done in both cases, so the summary and the followed recorder reflect the change at once.
    refresh_device_summary(window_.globals());
    sync_selected_device(window_.globals(), mac);
}

bool UsbGlobalsPort::set_downloaded_events(std::vector<FetchedEvent> rows) {
    window_.global<UiReadState>().set_downloaded_events(std::move(rows));
    return true;
}

void UsbGlobalsPort::events_downloaded(const std::string&) { invoke_window_callback(window_, "events_downloaded"); }

void UsbGlobalsPort::set_fetched_events_count(std::size_t count) {
    // Clamped before the cast: 3000000000 becomes 2147483647 instead of wrapping negative. The
    // quorv:: prefix is needed because the member of the same name hides the free function.
    quorv::set_fetched_events_count(window_, static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX)));
}

void UsbGlobalsPort::show_fetch_failed() { invoke_window_callback(window_, "show_fetch_failed"); }

void UsbGlobalsPort::show_time_sync(const std::string& status_code, const std::string& device_label) {
    invoke_window_callback_with(window_, "show_time_sync", status_code, device_label);
}

void UsbGlobalsPort::show_device_clear(const std::string& status_code) {
    invoke_window_callback_with(window_, "show_device_clear", status_code);
}

void UsbGlobalsPort::show_new_tag(const std::string& tag, const std::string& device_label) {
    auto& read_state = window_.global<UiReadState>();
    // Both values are stored before the callback is raised, so whatever it opens can already read
    // them.
    read_state.set_new_tag_token(qt(tag));
    read_state.set_new_tag_device(qt(device_label));
    invoke_window_callback_with(window_, "show_new_tag", tag, device_label);
}

std::string UsbGlobalsPort::device_label(const std::string& mac) {
    return quorv::device_label(window_.global<UiDevices>(), mac);
}

// Without the prefix this would call itself endlessly.
int UsbGlobalsPort::next_sequence_number() { return quorv::next_sequence_number(); }

void UsbGlobalsPort::refresh_device_list() { quorv::refresh_device_list(window_); }

// True means the tag is already known, the opposite of what is_new_tag answers.
bool UsbGlobalsPort::select_known_tag(const std::string& tag) { return !is_new_tag(window_.globals(), tag); }

std::string UsbGlobalsPort::wifi_form_key() { return window_.global<UiDevices>().get_wifi_device_key().toStdString(); }

void UsbGlobalsPort::set_wifi_status_source(int source) { window_.global<UiDevices>().set_wifi_status_source(source); }

void UsbGlobalsPort::set_wifi_net_connected(bool connected) {
    window_.global<UiDevices>().set_wifi_net_connected(connected);
}

void UsbGlobalsPort::set_wifi_ssid(const std::string& ssid) { window_.global<UiDevices>().set_wifi_ssid(qt(ssid)); }

void UsbGlobalsPort::set_wifi_loading(bool loading) { window_.global<UiDevices>().set_wifi_loading(loading); }

void UsbGlobalsPort::set_wifi_networks(const std::vector<std::string>& ssids) {
    QStringList names;
    // The list is rebuilt in the given order and replaces the previous one, so an empty input
    // clears it.
    for (const auto& ssid : ssids) names << qt(ssid);
    window_.global<UiDevices>().set_wifi_networks(names);
}

void UsbGlobalsPort::alias_confirmed(const std::string& mac, const std::string& alias) {
    window_.global<UiDevices>().invoke_alias_confirmed(qt(mac), qt(alias));
}

void UsbGlobalsPort::set_alias_text(const std::string& text) { window_.global<UiDevices>().set_alias_text(qt(text)); }

void UsbGlobalsPort::increment_alias_popup_tick() {
    auto& devices = window_.global<UiDevices>();
    const int tick = devices.get_alias_popup_tick();
    // Goes up by one per call, as from 4 to 5, and stays at INT32_MAX, because adding one there
    // would be signed overflow.
    if (tick < INT32_MAX) devices.set_alias_popup_tick(tick + 1);
}

std::string UsbGlobalsPort::unknown_version_text() {
    return window_.global<UiTexts>().get_lbl_firmware_unknown_version().toStdString();
}

void UsbGlobalsPort::show_wifi_result(const std::string& status_code) {
    invoke_window_callback_with(window_, "show_wifi_result", status_code);
}

void UsbGlobalsPort::show_firmware_done(const std::string& mac) {
    invoke_window_callback_with(window_, "show_firmware_done", mac);
}

void UsbGlobalsPort::show_firmware_failed(const std::string& mac) {
    invoke_window_callback_with(window_, "show_firmware_failed", mac);
}

}  // namespace quorv
