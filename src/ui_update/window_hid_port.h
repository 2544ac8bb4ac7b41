#pragma once

#include "ui_update/window_recorder_port.h"
#include "usb/hid_ui_port.h"

namespace quorv {

// The HID thread's results applied to the main window and its globals (UI thread).
class WindowHidPort final : public WindowRecorderPort<usb::HidUiPort> {
public:
    using WindowRecorderPort::WindowRecorderPort;

    void set_usb_devices(std::vector<usb::UsbPlaceholderRow> rows) override;
    std::vector<usb::UsbRecorderRow> connected_devices() override;
    void set_row_usb_connected(std::size_t row, bool connected, std::optional<int> connection_order) override;
    void show_device_clear(const std::string& status_code) override;
    void show_new_tag(const std::string& tag, const std::string& device_label) override;
    bool select_known_tag(const std::string& tag) override;
};

}  // namespace quorv
