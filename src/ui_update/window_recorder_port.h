#pragma once

#include "contract/row_records.h"
#include "records/device_info_updates.h"
#include "records/fetched_event.h"
#include "records/recorder_naming.h"
#include "records/recorder_ui_port.h"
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

std::string wifi_form_key(AppWindow& window);
void set_wifi_status_source(AppWindow& window, int source);
void set_wifi_net_connected(AppWindow& window, bool connected);
void set_wifi_ssid(AppWindow& window, const std::string& ssid);
void set_wifi_loading(AppWindow& window, bool loading);
void set_wifi_networks(AppWindow& window, const std::vector<std::string>& ssids);
void alias_confirmed(AppWindow& window, const std::string& mac, const std::string& alias);
void set_alias_text(AppWindow& window, const std::string& text);
// One more, up to the largest int.
void increment_alias_popup_tick(AppWindow& window);
std::string unknown_version_text(AppWindow& window);
void show_firmware_done(AppWindow& window, const std::string& mac);
void show_firmware_failed(AppWindow& window, const std::string& mac);

// Rows that stand for recorders still being identified (marked connecting).
std::vector<UiDeviceRow> placeholder_rows(std::vector<usb::UsbPlaceholderRow> rows);
// Rewrites one row of UiDevices.connected_devices: its link flag and, when given, its connection
// order. An index past the rows changes nothing.
void set_row_link_flag(AppWindow& window, std::size_t row, bool UiDeviceRow::*flag, bool connected,
                       std::optional<int> connection_order);

}  // namespace window_link

// The RecorderUiPort members of a link's port, over the main window. `Port` is the link's port
// interface.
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

// The RecorderUiPort and RecorderSettingsUiPort members of a link's port (CDC, WiFi), over the
// main window.
template <class Port>
class WindowRecorderSettingsPort : public WindowRecorderPort<Port> {
public:
    using WindowRecorderPort<Port>::WindowRecorderPort;

    std::string wifi_form_key() override { return window_link::wifi_form_key(this->window_); }
    void set_wifi_status_source(int source) override { window_link::set_wifi_status_source(this->window_, source); }
    void set_wifi_net_connected(bool connected) override {
        window_link::set_wifi_net_connected(this->window_, connected);
    }
    void set_wifi_ssid(const std::string& ssid) override { window_link::set_wifi_ssid(this->window_, ssid); }
    void set_wifi_loading(bool loading) override { window_link::set_wifi_loading(this->window_, loading); }
    void set_wifi_networks(const std::vector<std::string>& ssids) override {
        window_link::set_wifi_networks(this->window_, ssids);
    }
    void alias_confirmed(const std::string& mac, const std::string& alias) override {
        window_link::alias_confirmed(this->window_, mac, alias);
    }
    void set_alias_text(const std::string& text) override { window_link::set_alias_text(this->window_, text); }
    void increment_alias_popup_tick() override { window_link::increment_alias_popup_tick(this->window_); }
    std::string unknown_version_text() override { return window_link::unknown_version_text(this->window_); }
    void show_firmware_done(const std::string& mac) override { window_link::show_firmware_done(this->window_, mac); }
    void show_firmware_failed(const std::string& mac) override {
        window_link::show_firmware_failed(this->window_, mac);
    }
};

}  // namespace quorv
