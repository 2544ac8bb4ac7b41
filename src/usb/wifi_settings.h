#pragma once

#include "usb/recorder_handle.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::usb {

// A recorder's WiFi state as it reports it over USB.
struct UsbWifiStatus {
    bool connected = false;
    std::string ssid;

    bool operator==(const UsbWifiStatus&) const = default;
};

// The WiFi network stored in NVS slots 1 and 2.
struct StoredWifiData {
    std::string ssid;
    std::string password;
};

enum class WifiSaveOutcome {
    Sent,          // both slots were written (failures are logged)
    NotSupported,  // a HID recorder has no WiFi; nothing sent
    TooLong,       // a value does not fit its 60-byte slot; nothing sent (INVALID_WIFI)
};

inline constexpr const char* kInvalidWifiStatus = "INVALID_WIFI";

std::optional<UsbWifiStatus> wifi_status(RecorderHandle& handle);
std::optional<StoredWifiData> read_wifi_data_usb(RecorderHandle& handle);
WifiSaveOutcome save_wifi_network_usb(RecorderHandle& handle, std::string_view ssid, std::string_view password);
// Network names the recorder sees, strongest first, no empty names, no repeats.
std::vector<std::string> scan_wifi_networks_usb(RecorderHandle& handle);
bool wifi_reset_usb(RecorderHandle& handle);
void clear_device_password_usb(RecorderHandle& handle);

}  // namespace quorv::usb
