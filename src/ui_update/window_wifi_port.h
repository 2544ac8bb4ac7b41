#pragma once

#include "common/channel.h"
#include "ui_update/window_link_ports.h"
#include "update/update_command.h"
#include "wifi/wifi_ui_port.h"

#include <memory>

namespace quorv {

class AppWindow;

// The WiFi thread's results applied to the main window and its globals (UI thread).
class WindowWifiPort final : public WindowRecorderPort<wifi::WifiUiPort> {
public:
    WindowWifiPort(AppWindow& window, Sender<update::UpdateCommand> update)
        : WindowRecorderPort(window), update_(std::move(update)) {}

    void set_wifi_device_code(int model_number) override;
    std::string wifi_form_key() override;
    void set_wifi_status_source(int source) override;
    void set_wifi_net_connected(bool connected) override;
    void set_wifi_ssid(const std::string& ssid) override;
    void set_wifi_loading(bool loading) override;
    void set_wifi_networks(const std::vector<std::string>& ssids) override;
    void alias_confirmed(const std::string& mac, const std::string& alias) override;
    void set_alias_text(const std::string& text) override;
    void increment_alias_popup_tick() override;
    std::vector<wifi::ConnectedRecorderRow> connected_devices() override;
    void set_row_wifi_connected(std::size_t row, bool connected, std::optional<int> connection_order) override;
    std::string unknown_version_text() override;
    void show_firmware_done(const std::string& mac) override;
    void show_firmware_failed(const std::string& mac) override;
    void refresh_device_summary() override;
    int classify_event(int model_number, const FetchedEvent& row) override;
    bool check_firmware(const std::string& mac, int model_number, std::uint8_t version) override;

private:
    Sender<update::UpdateCommand> update_;
};

}  // namespace quorv
