#pragma once

#include "records/recorder_ui_port.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorv::wifi {

// A recorder row of UiDevices.connected_devices as the WiFi results read it.
struct ConnectedRecorderRow {
    std::string mac;
    int model_number = 0;
    bool wifi_connected = false;
};

// What the WiFi results touch on the user-interface thread besides what every recorder link and
// the recorder settings touch. Implemented over the real globals in src/ui_update.
class WifiUiPort : public RecorderUiPort, public RecorderSettingsUiPort {
public:
    // UiDevices
    virtual void set_wifi_device_code(int model_number) = 0;
    virtual std::vector<ConnectedRecorderRow> connected_devices() = 0;
    // Rewrites one row of connected_devices: its WiFi flag and, when given, its connection order.
    virtual void set_row_wifi_connected(std::size_t row, bool connected, std::optional<int> connection_order) = 0;
    // Operations of other modules.
    virtual void refresh_device_summary() = 0;
    // 0 for a consistent row, 1 to 4 for the inconsistent classes.
    virtual int classify_event(int model_number, const FetchedEvent& row) = 0;
    // Sends CheckFirmware to the update thread; false when the send failed.
    virtual bool check_firmware(const std::string& mac, int model_number, std::uint8_t version) = 0;
};

}  // namespace quorv::wifi
