#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quorv {

// The firmware fields of a recorder's device row that result updates change.
struct DeviceFirmwareFields {
    int firmware_number = 0;
    std::string current_version_str;
    std::string status_message;
    bool firmware_writing = false;
    int upload_percent = 0;
    bool firmware_rebooting = false;
    int reboot_percent = 0;
    bool update_available = false;
    bool update_done = false;

    bool operator==(const DeviceFirmwareFields&) const = default;
};

// One change of a device row, applied on the user-interface thread.
using DeviceInfoUpdate = std::function<void(DeviceFirmwareFields&)>;

DeviceInfoUpdate device_info_set_version(int number, std::string text);
DeviceInfoUpdate device_info_clear_flags();
DeviceInfoUpdate device_info_ota_started();
DeviceInfoUpdate device_info_set_ota_percent(int percent);
DeviceInfoUpdate device_info_ota_finished();
DeviceInfoUpdate device_info_set_reboot_percent(int percent);
// With a version number n: number n and text "1.0.n"; without one: the given text, number unchanged.
DeviceInfoUpdate device_info_update_done(std::optional<std::uint32_t> version, std::string text_without_version);
DeviceInfoUpdate device_info_ota_failed(std::string error);

}  // namespace quorv
