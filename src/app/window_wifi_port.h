/*
 * Declares the adapter through which results of the WiFi side reach the main window, written
 * against the WifiUiPort interface. Besides the window it holds the sending end of a channel for
 * update commands, so it is tied to two receivers: the user interface and whoever reads that
 * channel. Data comes in through the setters and notifications, and the queries give their answers
 * back by value.
 */
#pragma once

#include "app/stand_in_workers.h"
#include "wifi/wifi_ui_port.h"

#include <memory>

namespace quorv {

// Declared only, since a reference member does not need the full type.
class AppWindow;

// The WiFi thread's results applied to the main window and its globals (UI thread).
class WindowWifiPort final : public wifi::WifiUiPort {
public:
    // `update` is taken by value and then moved, so a caller that passes a copy registers one more
    // sender and the move itself leaves the sender count alone.
    WindowWifiPort(AppWindow& window, Sender<stand_in::UpdateCommand> update)
        : window_(window), update_(std::move(update)) {}

    void insert_mac(const std::string& mac, int model_number, int connection) override;
    void set_wifi_device_code(int model_number) override;
    void set_wifi_status_source(int source) override;
    void set_wifi_net_connected(bool connected) override;
    void set_wifi_ssid(const std::string& ssid) override;
    void set_wifi_loading(bool loading) override;
    void set_wifi_networks(const std::vector<std::string>& ssids) override;
    void alias_confirmed(const std::string& mac, const std::string& alias) override;
    void set_alias_text(const std::string& text) override;
    void increment_alias_popup_tick() override;
    std::vector<wifi::ConnectedRecorderRow> connected_devices() override;
    // An empty `connection_order` is different from 0: it means that no order was given.
    void set_row_wifi_connected(std::size_t row, bool connected, std::optional<int> connection_order) override;
    void update_firmware_info(const std::string& mac, wifi::DeviceInfoUpdate update) override;
    std::string unknown_version_text() override;
    bool set_downloaded_events(std::vector<FetchedEvent> rows) override;
    void events_downloaded(const std::string& mac) override;
    void set_fetched_events_count(std::size_t count) override;
    void show_fetch_failed() override;
    void show_time_sync(const std::string& status_code, const std::string& device_label) override;
    void show_firmware_done(const std::string& mac) override;
    void show_firmware_failed(const std::string& mac) override;
    std::string device_label(const std::string& mac) override;
    int next_sequence_number() override;
    void refresh_device_summary() override;
    void refresh_device_list() override;
    int classify_event(int model_number, const FetchedEvent& row) override;
    bool check_firmware(const std::string& mac, int model_number, std::uint8_t version) override;

private:
    // Not owned; it has to stay alive as long as the port.
    AppWindow& window_;
    // Counts as a sender while the port lives, so the channel's receiver does not see all senders
    // gone before the port is destroyed, unless close() is called.
    Sender<stand_in::UpdateCommand> update_;
};

}  // namespace quorv
