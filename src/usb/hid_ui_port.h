#pragma once

#include "records/device_info_updates.h"
#include "records/fetched_event.h"

#include <cstddef>
#include <functional>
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

// What the HID results touch on the user-interface thread: members of the UI globals and of
// the main window, and operations of the handlers. Implemented over the real globals by the
// start-up wiring; every call happens on the user-interface thread. Members shared with the
// WiFi port carry the same names.
class HidUiPort {
public:
    virtual ~HidUiPort() = default;

    // UiDevices
    virtual void set_usb_devices(std::vector<UsbPlaceholderRow> rows) = 0;  // rows with `connecting` set
    virtual std::vector<UsbRecorderRow> connected_devices() = 0;
    // Rewrites one row of connected_devices: its USB flag and, when given, its connection order.
    virtual void set_row_usb_connected(std::size_t row, bool connected, std::optional<int> connection_order) = 0;
    virtual void insert_mac(const std::string& mac, int model_number, int connection) = 0;
    virtual void update_firmware_info(const std::string& mac, DeviceInfoUpdate update) = 0;

    // UiReadState, UiTags and the main window. False when downloaded_events is not a plain list model.
    virtual bool set_downloaded_events(std::vector<FetchedEvent> rows) = 0;
    virtual void events_downloaded(const std::string& mac) = 0;
    virtual void set_fetched_events_count(std::size_t count) = 0;
    virtual void show_fetch_failed() = 0;
    virtual void show_time_sync(const std::string& status_code, const std::string& device_label) = 0;
    virtual void show_device_clear(const std::string& status_code) = 0;
    virtual void show_new_tag(const std::string& tag, const std::string& device_label) = 0;

    // Operations of other modules.
    virtual std::string device_label(const std::string& mac) = 0;
    virtual int next_sequence_number() = 0;
    virtual void refresh_device_list() = 0;
    // Selects a tag that the tag rows already hold (and its worker); false for a new tag.
    virtual bool select_known_tag(const std::string& tag) = 0;
};

// Runs a closure against the port on the user-interface thread.
using PostToHidPort = std::function<void(std::function<void(HidUiPort&)>)>;

}  // namespace quorv::usb
