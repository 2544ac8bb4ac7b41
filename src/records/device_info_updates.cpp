/*
 * Builds the changes a firmware update makes to a device row, as closures that carry their own
 * values and can be applied later. In a successful update ota_started opens the writing phase,
 * ota_finished swaps it for the rebooting phase, and update_done closes that; the two percent
 * setters report progress within their phase. Fields a closure does not assign keep their values.
 */
#include "records/device_info_updates.h"

#include "records/recorder_naming.h"

namespace quorv {

DeviceInfoUpdate device_info_set_version(int number, std::string text) {
    return [number, text = std::move(text)](DeviceFirmwareFields& row) {
        row.firmware_number = number;
        // Copied, not moved, so the same closure can be applied more than once.
        row.current_version_str = text;
    };
}

DeviceInfoUpdate device_info_clear_flags() {
    return [](DeviceFirmwareFields& row) {
        row.update_available = false;
        row.update_done = false;
        row.status_message.clear();
    };
}

DeviceInfoUpdate device_info_ota_started() {
    return [](DeviceFirmwareFields& row) {
        row.firmware_writing = true;
        row.upload_percent = 0;
        row.firmware_rebooting = false;
        row.reboot_percent = 0;
        row.update_done = false;
        row.status_message.clear();
    };
}

DeviceInfoUpdate device_info_set_ota_percent(int percent) {
    return [percent](DeviceFirmwareFields& row) { row.upload_percent = percent; };
}

DeviceInfoUpdate device_info_ota_finished() {
    return [](DeviceFirmwareFields& row) {
        row.firmware_writing = false;
        // Set here as well, so the upload reads complete even if the last percent reported was
        // below 100.
        row.upload_percent = 100;
        row.firmware_rebooting = true;
        row.reboot_percent = 0;
    };
}

DeviceInfoUpdate device_info_set_reboot_percent(int percent) {
    return [percent](DeviceFirmwareFields& row) { row.reboot_percent = percent; };
}

DeviceInfoUpdate device_info_update_done(std::optional<std::uint32_t> version, std::string text_without_version) {
    return [version, text = std::move(text_without_version)](DeviceFirmwareFields& row) {
        row.firmware_rebooting = false;
        row.reboot_percent = 100;
        row.update_done = true;
        row.update_available = false;
        row.status_message.clear();
        if (version) {
            row.firmware_number = static_cast<int>(*version);
            row.current_version_str = firmware_version_text(*version);
        } else {
            row.current_version_str = text;
        }
    };
}

DeviceInfoUpdate device_info_ota_failed(std::string error) {
    return [error = std::move(error)](DeviceFirmwareFields& row) {
        // The upload percent stays where the writing stopped.
        row.firmware_writing = false;
        row.status_message = error;
    };
}

}  // namespace quorv
