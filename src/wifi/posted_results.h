#pragma once

#include "common/post_to_ui.h"
#include "wifi/wifi_results.h"
#include "wifi/wifi_ui_port.h"

#include <functional>
#include <memory>

namespace quorv::wifi {

// The WiFi thread's results posted to the user-interface thread, where each one updates
// the UI globals through the port.
class UiWifiResults : public WifiResults {
public:
    explicit UiWifiResults(PostToPort<WifiUiPort> post) : post_(std::move(post)) {}

    void device_found(const FoundRecorder& recorder, std::shared_ptr<FirmwareCheckMacs> checked) override;
    void discovery_done(std::vector<std::string> macs) override;
    void events_count(std::size_t count) override;
    void events(std::string mac, std::vector<FetchedEvent> rows) override;
    void fetch_failed() override;
    void wifi_status(std::string mac, std::string ssid, bool connected) override;
    void wifi_status_failed(std::string mac) override;
    void networks(std::string mac, std::vector<std::string> ssids) override;
    void time_sync(std::string mac, bool success) override;
    void alias_result(std::string mac, std::string alias, bool success) override;
    void ota_started(std::string mac) override;
    void ota_write_progress(std::string mac, int percent) override;
    void ota_written(std::string mac) override;
    void ota_reboot_progress(std::string mac, int percent) override;
    void ota_done(std::string mac, std::optional<std::uint32_t> version) override;
    void ota_failed(std::string mac, std::string error) override;

private:
    void update_row(std::string mac, DeviceInfoUpdate update);

    PostToPort<WifiUiPort> post_;
};

// The log line of a download's inconsistent rows, from the counts of classes 1 to 4.
std::string inconsistent_events_line(const int (&counts)[4]);

}  // namespace quorv::wifi
