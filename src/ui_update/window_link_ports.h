#pragma once

#include "contract/row_records.h"
#include "records/device_info_updates.h"
#include "records/fetched_event.h"
#include "records/recorder_naming.h"
#include "ui_update/recorder_rows.h"
#include "usb/hid_ui_port.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorv {

class AppWindow;

// What the recorder threads' results do to the main window and its globals, the same for every
// link. UI thread only.
namespace window_link {

void insert_mac(AppWindow& window, const std::string& mac, int model_number, int connection);
void update_firmware_info(AppWindow& window, const std::string& mac, DeviceInfoUpdate update);
// Replaces UiReadState.downloaded_events wholesale.
bool set_downloaded_events(AppWindow& window, std::vector<FetchedEvent> rows);
void events_downloaded(AppWindow& window, const std::string& mac);
void set_fetched_events_count(AppWindow& window, std::size_t count);
void show_fetch_failed(AppWindow& window);
void show_time_sync(AppWindow& window, const std::string& status_code, const std::string& device_label);
std::string device_label(AppWindow& window, const std::string& mac);
void refresh_device_list(AppWindow& window);
// Rows that stand for recorders still being identified (marked connecting).
std::vector<UiDeviceRow> placeholder_rows(std::vector<usb::UsbPlaceholderRow> rows);
// Rewrites one row of UiDevices.connected_devices: its link flag and, when given, its connection
// order. An index past the rows changes nothing.
void set_row_link_flag(AppWindow& window, std::size_t row, bool UiDeviceRow::*flag, bool connected,
                       std::optional<int> connection_order);

}  // namespace window_link

// The members that the WiFi and the HID ports share, over the main window. `Port` is the
// thread's port interface.
template <class Port>
class WindowRecorderPort : public Port {
public:
    explicit WindowRecorderPort(AppWindow& window) : window_(window) {}

    void insert_mac(const std::string& mac, int model_number, int connection) override {
        window_link::insert_mac(window_, mac, model_number, connection);
    }
    void update_firmware_info(const std::string& mac, DeviceInfoUpdate update) override {
        window_link::update_firmware_info(window_, mac, std::move(update));
    }
    bool set_downloaded_events(std::vector<FetchedEvent> rows) override {
        return window_link::set_downloaded_events(window_, std::move(rows));
    }
    void events_downloaded(const std::string& mac) override { window_link::events_downloaded(window_, mac); }
    void set_fetched_events_count(std::size_t count) override { window_link::set_fetched_events_count(window_, count); }
    void show_fetch_failed() override { window_link::show_fetch_failed(window_); }
    void show_time_sync(const std::string& status_code, const std::string& device_label) override {
        window_link::show_time_sync(window_, status_code, device_label);
    }
    std::string device_label(const std::string& mac) override { return window_link::device_label(window_, mac); }
    int next_sequence_number() override { return quorv::next_sequence_number(); }
    void refresh_device_list() override { window_link::refresh_device_list(window_); }

protected:
    AppWindow& window_;
};

}  // namespace quorv
