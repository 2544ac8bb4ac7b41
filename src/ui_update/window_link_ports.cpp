/*
 * Implements window_link operations for port classes, which call them with the window they hold.
 * Each call acts on the window at once and leaves threading to the caller. Strings become QString
 * here, and the row helpers build or rewrite whole UiDeviceRow values.
 */
#include "ui_update/window_link_ports.h"

#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "ui_update/firmware_info_update.h"

namespace quorv::window_link {
namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void insert_mac(AppWindow& window, const std::string& mac, int model_number, int connection) {
    window.global<UiDevices>().invoke_insert_mac(qt(mac), model_number, connection);
}

void update_firmware_info(AppWindow& window, const std::string& mac, DeviceInfoUpdate update) {
    // The qualifier picks the function of namespace quorv that takes the globals, not this one of
    // the same name.
    quorv::update_firmware_info(window.globals(), mac, update);
}

// The result is true on every return; it does not depend on the number of rows, and an empty
// vector empties the list.
bool set_downloaded_events(AppWindow& window, std::vector<FetchedEvent> rows) {
    window.global<UiReadState>().set_downloaded_events(std::move(rows));
    return true;
}

void events_downloaded(AppWindow& window, const std::string& mac) { window.invoke_events_downloaded(qt(mac)); }

void set_fetched_events_count(AppWindow& window, std::size_t count) {
    window.set_fetched_events_count(static_cast<int>(count));
}

void show_fetch_failed(AppWindow& window) { window.invoke_show_fetch_failed(); }

void show_time_sync(AppWindow& window, const std::string& status_code, const std::string& device_label) {
    window.invoke_show_time_sync(qt(status_code), qt(device_label));
}

std::string device_label(AppWindow& window, const std::string& mac) {
    return quorv::device_label(window.global<UiDevices>(), mac);
}

// Without the qualifier, name lookup would find this very function.
void refresh_device_list(AppWindow& window) { quorv::refresh_device_list(window); }

void set_row_link_flag(AppWindow& window, std::size_t index, bool UiDeviceRow::*flag, bool connected,
                       std::optional<int> connection_order) {
    auto& model = window.global<UiDevices>().get_connected_devices();
    if (index >= model.size()) return;
    // Works on a copy, so fields other than the flag and the order go back into the model
    // unchanged.
    UiDeviceRow row = model.at(index);
    row.*flag = connected;
    if (connection_order) row.connect_order = *connection_order;
    model.set_row(index, row);
}

// Takes the rows by value so that each key can be moved out. The connection comes from each row,
// so one list can mix several kinds.
std::vector<UiDeviceRow> placeholder_rows(std::vector<usb::UsbPlaceholderRow> rows) {
    std::vector<UiDeviceRow> placeholders;
    placeholders.reserve(rows.size());
    for (auto& row : rows) {
        UiDeviceRow placeholder;
        placeholder.mac = std::move(row.mac);
        placeholder.connection = row.connection;
        placeholder.aux_flag_a = true;  // connecting
        placeholders.push_back(std::move(placeholder));
    }
    return placeholders;
}

}  // namespace quorv::window_link
