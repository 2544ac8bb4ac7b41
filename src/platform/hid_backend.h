#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace quorv {

// One open HID device. Methods mirror hidapi: errors come back with the device's text.
class HidDevice {
public:
    virtual ~HidDevice() = default;

    // Writes one output report (report id first). Returns false and sets `error` on failure.
    virtual bool write(std::span<const std::uint8_t> report, std::string& error) = 0;

    // Reads one input report into `buffer`, waiting at most `timeout` (0 = no wait).
    // Returns the number of bytes read (0 when none came) or -1 with `error` set.
    virtual int read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout, std::string& error) = 0;

    // Sends one feature report (report id in byte 0). Returns false and sets `error` on failure.
    virtual bool send_feature_report(std::span<const std::uint8_t> report, std::string& error);

    // Reads the feature report whose id is in byte 0 of `buffer` into it. Returns the number of
    // bytes read or -1 with `error` set.
    virtual int get_feature_report(std::span<std::uint8_t> buffer, std::string& error);
};

struct HidDeviceInfo {
    std::string path;
    std::uint16_t vendor_id = 0;
    std::uint16_t product_id = 0;
    int interface_number = -1;  // -1 when the system does not tell
};

// Enumeration and opening of HID devices.
class HidBackend {
public:
    virtual ~HidBackend() = default;

    // Readies the HID library; false with `error` set when it cannot be initialised.
    virtual bool init(std::string& error);

    // Devices with this vendor and product, in the system's enumeration order.
    virtual std::vector<HidDeviceInfo> enumerate(std::uint16_t vendor_id, std::uint16_t product_id) = 0;

    // Opens a device by its path; nullptr with `error` set on failure.
    virtual std::unique_ptr<HidDevice> open(const std::string& path, std::string& error) = 0;
};

}  // namespace quorv
