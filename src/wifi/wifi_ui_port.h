#pragma once

#include "records/device_info_updates.h"
#include "records/fetched_event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorv::wifi {

// A recorder row of UiDevices.connected_devices as the WiFi results read it.
struct ConnectedRecorderRow {
    std::string mac;
    int model_number = 0;
    bool wifi_connected = false;
};

// What the WiFi results touch on the user-interface thread: members of the UI globals and
// of the main window, and operations of the handlers and the database. Implemented over
// the real globals by the wiring; every call happens on the user-interface thread.
class WifiUiPort {
public:
    virtual ~WifiUiPort() = default;

    // UiDevices
    virtual void insert_mac(const std::string& mac, int model_number, int connection) = 0;
    virtual void set_wifi_device_code(int model_number) = 0;
    virtual std::string wifi_form_key() = 0;  // the recorder of the WiFi configuration form
    virtual void set_wifi_status_source(int source) = 0;
    virtual void set_wifi_net_connected(bool connected) = 0;
    virtual void set_wifi_ssid(const std::string& ssid) = 0;
    virtual void set_wifi_loading(bool loading) = 0;
    virtual void set_wifi_networks(const std::vector<std::string>& ssids) = 0;
    virtual void alias_confirmed(const std::string& mac, const std::string& alias) = 0;
    virtual void set_alias_text(const std::string& text) = 0;
    virtual void increment_alias_popup_tick() = 0;
    virtual std::vector<ConnectedRecorderRow> connected_devices() = 0;
    // Rewrites one row of connected_devices: its WiFi flag and, when given, its connection order.
    virtual void set_row_wifi_connected(std::size_t row, bool connected, std::optional<int> connection_order) = 0;
    virtual void update_firmware_info(const std::string& mac, DeviceInfoUpdate update) = 0;
    virtual std::string unknown_version_text() = 0;  // the text of lbl_firmware_unknown_version

    // UiReadState and the main window. False when downloaded_events is not a plain list model.
    virtual bool set_downloaded_events(std::vector<FetchedEvent> rows) = 0;
    // The download of the recorder `mac` is in downloaded_events; its rows are registered under that MAC.
    virtual void events_downloaded(const std::string& mac) = 0;
    virtual void set_fetched_events_count(std::size_t count) = 0;
    virtual void show_fetch_failed() = 0;
    virtual void show_time_sync(const std::string& status_code, const std::string& device_label) = 0;
    virtual void show_firmware_done(const std::string& mac) = 0;
    virtual void show_firmware_failed(const std::string& mac) = 0;

    // Operations of other modules.
    virtual std::string device_label(const std::string& mac) = 0;
    virtual int next_sequence_number() = 0;
    virtual void refresh_device_summary() = 0;
    virtual void refresh_device_list() = 0;
    // 0 for a consistent row, 1 to 4 for the inconsistent classes.
    virtual int classify_event(int model_number, const FetchedEvent& row) = 0;
    // Sends CheckFirmware to the update thread; false when the send failed.
    virtual bool check_firmware(const std::string& mac, int model_number, std::uint8_t version) = 0;
};

// Runs a closure against the port on the user-interface thread.
using PostToPort = std::function<void(std::function<void(WifiUiPort&)>)>;

}  // namespace quorv::wifi
