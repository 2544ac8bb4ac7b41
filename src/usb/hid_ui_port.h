#pragma once

#include "common/post_to_ui.h"
#include "records/recorder_ui_port.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorv::usb {

// A recorder row of UiDevices.connected_devices as the USB results read it.
struct UsbRecorderRow {
    std::string mac;
    bool usb_connected = false;
};

// A placeholder row of UiDevices.usb_devices: a recorder still being identified, or one in disk mode.
struct UsbPlaceholderRow {
    std::string mac;     // the HID device path, or "diskmode:" and the drive root
    int connection = 1;  // HID
};

// What the HID results touch on the user-interface thread besides what every recorder link
// touches. Implemented over the real globals in src/ui_update.
class HidUiPort : public RecorderUiPort {
public:
    // UiDevices
    virtual void set_usb_devices(std::vector<UsbPlaceholderRow> rows) = 0;  // rows with `connecting` set
    virtual std::vector<UsbRecorderRow> connected_devices() = 0;
    // Rewrites one row of connected_devices: its USB flag and, when given, its connection order.
    virtual void set_row_usb_connected(std::size_t row, bool connected, std::optional<int> connection_order) = 0;
    // UiTags and the main window.
    virtual void show_device_clear(const std::string& status_code) = 0;
    virtual void show_new_tag(const std::string& tag, const std::string& device_label) = 0;
    // Selects a tag that the tag rows already hold (and its worker); false for a new tag.
    virtual bool select_known_tag(const std::string& tag) = 0;
};

}  // namespace quorv::usb
