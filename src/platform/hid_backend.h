#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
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

// Enumeration and opening of HID devices. The HID library keeps process-wide state and may not be
// entered from two threads at once, so these three take one lock shared by every backend; the
// reads and writes of an open device do not (each thread uses only the devices it opened).
class HidBackend {
public:
    virtual ~HidBackend() = default;

    // Readies the HID library; false with `error` set when it cannot be initialised.
    bool init(std::string& error);

    // Devices with this vendor and product, in the system's enumeration order.
    std::vector<HidDeviceInfo> enumerate(std::uint16_t vendor_id, std::uint16_t product_id);

    // Opens a device by its path; nullptr with `error` set on failure.
    std::unique_ptr<HidDevice> open(const std::string& path, std::string& error);

protected:
    // The library's own calls, each made under the lock.
    virtual bool init_library(std::string& error);
    virtual std::vector<HidDeviceInfo> enumerate_devices(std::uint16_t vendor_id, std::uint16_t product_id) = 0;
    virtual std::unique_ptr<HidDevice> open_device(const std::string& path, std::string& error) = 0;
};

// The one lock every call into the HID library takes, apart from an open device's reads and writes.
std::mutex& hid_library_lock();

}  // namespace quorv
