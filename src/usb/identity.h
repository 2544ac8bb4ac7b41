#pragma once

#include "platform/hid_backend.h"
#include "usb/link_timings.h"
#include "usb/recorder_handle.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorv::usb {

// The identity block of a CDC recorder.
struct UsbModelInfo {
    std::optional<int> model;  // 512, 513, or none for an unknown model byte
    std::uint8_t firmware_byte = 0;
};

// The firmware and model bytes of an older HID recorder.
struct HidFirmwareInfo {
    std::uint8_t firmware_byte = 0;
    std::uint8_t model_byte = 0;
};

// One attached HID recorder.
struct HidRecorderInfo {
    std::string path;
    std::string mac;          // MAC key: "K512" or "K513" for the older family
    int model = 0;            // 512, 513 or 0
    int connection = 1;       // link kind of a HID recorder
    int firmware = -1;        // the firmware byte, -1 when it was not read
    std::string firmware_text;

    bool operator==(const HidRecorderInfo&) const = default;
};

// Device path to MAC key, as the HID thread keeps it.
using HidDeviceTable = std::map<std::string, std::string>;

// "1.0." and the firmware byte + 1 for bytes 0 .. 4, the byte itself from 5 on.
std::string firmware_text(std::uint8_t firmware_byte);

// "24:0A:C4:12:34:56" on CDC; "K512"/"K513" from the model byte on HID; nothing otherwise.
std::optional<std::string> read_mac(RecorderHandle& handle);

std::optional<HidFirmwareInfo> get_firmware_version(RecorderHandle& handle);

std::optional<UsbModelInfo> get_model_and_firmware(RecorderHandle& handle);

// Every HID recorder that could be opened and keyed, in enumeration order.
std::vector<HidRecorderInfo> hid_identify_device(HidBackend& backend, const LinkTimings& timings = {});

std::optional<std::string> hid_path_for_mac(const HidDeviceTable& devices, const std::string& mac);

}  // namespace quorv::usb
