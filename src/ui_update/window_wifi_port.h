#pragma once

#include "common/channel.h"
#include "ui_update/window_recorder_port.h"
#include "update/update_command.h"
#include "wifi/wifi_ui_port.h"

#include <memory>

namespace quorv {

class AppWindow;

// The WiFi thread's results applied to the main window and its globals (UI thread).
class WindowWifiPort final : public WindowRecorderSettingsPort<wifi::WifiUiPort> {
public:
    WindowWifiPort(AppWindow& window, Sender<update::UpdateCommand> update)
        : WindowRecorderSettingsPort(window), update_(std::move(update)) {}

    void set_wifi_device_code(int model_number) override;
    std::vector<wifi::ConnectedRecorderRow> connected_devices() override;
    void set_row_wifi_connected(std::size_t row, bool connected, std::optional<int> connection_order) override;
    void refresh_device_summary() override;
    int classify_event(int model_number, const FetchedEvent& row) override;
    bool check_firmware(const std::string& mac, int model_number, std::uint8_t version) override;

private:
    Sender<update::UpdateCommand> update_;
};

}  // namespace quorv
