/*
 * Carries out the HID thread's requests directly on the main window, with no queue in between, so
 * the caller must already be on the UI thread. Text is converted to QString on the way in.
 */
#include "ui_update/window_hid_port.h"

#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "ui_update/known_tag.h"

namespace quorv {

void WindowHidPort::set_usb_devices(std::vector<usb::UsbPlaceholderRow> rows) {
    window_.global<UiDevices>().set_usb_devices(window_link::placeholder_rows(std::move(rows)));
}

// Copies just the key and the USB flag of each row, so later changes to the list do not show in
// the result.
std::vector<usb::UsbRecorderRow> WindowHidPort::connected_devices() {
    std::vector<usb::UsbRecorderRow> rows;
    for (const auto& row : window_.global<UiDevices>().get_connected_devices().rows())
        rows.push_back({row.mac, row.usb_attached});
    return rows;
}

void WindowHidPort::set_row_usb_connected(std::size_t index, bool connected, std::optional<int> connection_order) {
    window_link::set_row_link_flag(window_, index, &UiDeviceRow::usb_attached, connected, connection_order);
}

void WindowHidPort::show_device_clear(const std::string& status_code) {
    window_.invoke_show_device_clear(QString::fromStdString(status_code));
}

void WindowHidPort::show_new_tag(const std::string& tag, const std::string& device_label) {
    window_.invoke_show_new_tag(QString::fromStdString(tag), QString::fromStdString(device_label));
}

// The answer is the inverse of is_new_tag: a new tag gives false.
bool WindowHidPort::select_known_tag(const std::string& tag) { return !is_new_tag(window_.globals(), tag); }

}  // namespace quorv
