#pragma once

#include "records/device_info_updates.h"
#include "records/fetched_event.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quorv {

// What the results of every recorder link (HID, CDC, WiFi) touch on the user-interface thread:
// members of the UI globals and of the main window, and operations of other modules. Each link's
// port extends it; the window implements it once. Every call happens on the user-interface thread.
class RecorderUiPort {
public:
    virtual ~RecorderUiPort() = default;
    // UiDevices
    virtual void insert_mac(const std::string& mac, int model_number, int connection) = 0;
    virtual void update_firmware_info(const std::string& mac, DeviceInfoUpdate update) = 0;
    // UiReadState and the main window. False when downloaded_events is not a plain list model.
    virtual bool set_downloaded_events(std::vector<FetchedEvent> rows) = 0;
    // The download of the recorder `mac` is in downloaded_events; its rows are registered under that MAC.
    virtual void events_downloaded(const std::string& mac) = 0;
    virtual void set_fetched_events_count(std::size_t count) = 0;
    virtual void show_fetch_failed() = 0;
    virtual void show_time_sync(const std::string& status_code, const std::string& device_label) = 0;
    // Operations of other modules.
    virtual std::string device_label(const std::string& mac) = 0;
    virtual int next_sequence_number() = 0;
    virtual void refresh_device_list() = 0;
};

// The recorder-settings members of the links that set a recorder's WiFi network and alias (CDC
// and WiFi): the WiFi configuration form, the alias popup and the firmware messages.
class RecorderSettingsUiPort {
public:
    virtual ~RecorderSettingsUiPort() = default;
    // UiDevices
    virtual std::string wifi_form_key() = 0;  // the recorder of the WiFi configuration form
    virtual void set_wifi_status_source(int source) = 0;
    virtual void set_wifi_net_connected(bool connected) = 0;
    virtual void set_wifi_ssid(const std::string& ssid) = 0;
    virtual void set_wifi_loading(bool loading) = 0;
    virtual void set_wifi_networks(const std::vector<std::string>& ssids) = 0;
    virtual void alias_confirmed(const std::string& mac, const std::string& alias) = 0;
    virtual void set_alias_text(const std::string& text) = 0;
    virtual void increment_alias_popup_tick() = 0;  // stops at the largest int
    virtual std::string unknown_version_text() = 0;  // the text of lbl_firmware_unknown_version
    // The main window.
    virtual void show_firmware_done(const std::string& mac) = 0;
    virtual void show_firmware_failed(const std::string& mac) = 0;
};

}  // namespace quorv
