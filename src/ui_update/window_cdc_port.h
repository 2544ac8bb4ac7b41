#pragma once

#include "ui_update/window_hid_port.h"
#include "ui_update/window_recorder_port.h"
#include "usb/cdc_ui_port.h"

namespace quorv {

// The CDC thread's results applied to the main window and its globals (UI thread). What the USB
// links share is done as for the HID link.
class WindowCdcPort final : public WindowRecorderSettingsPort<usb::CdcUiPort> {
public:
    explicit WindowCdcPort(AppWindow& window) : WindowRecorderSettingsPort(window), usb_(window) {}

    void set_usb_devices(std::vector<usb::UsbPlaceholderRow> rows) override { usb_.set_usb_devices(std::move(rows)); }
    std::vector<usb::UsbRecorderRow> connected_devices() override { return usb_.connected_devices(); }
    void set_row_usb_connected(std::size_t row, bool connected, std::optional<int> connection_order) override {
        usb_.set_row_usb_connected(row, connected, connection_order);
    }
    void show_device_clear(const std::string& status_code) override { usb_.show_device_clear(status_code); }
    void show_new_tag(const std::string& tag, const std::string& device_label) override {
        usb_.show_new_tag(tag, device_label);
    }
    bool select_known_tag(const std::string& tag) override { return usb_.select_known_tag(tag); }

    void set_wifi_devices(std::vector<usb::UsbPlaceholderRow> rows) override;
    void show_wifi_result(const std::string& status_code) override;

private:
    WindowHidPort usb_;
};

}  // namespace quorv
