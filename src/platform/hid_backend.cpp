#include "platform/hid_backend.h"

namespace quorv {

bool HidDevice::send_feature_report(std::span<const std::uint8_t>, std::string& error) {
    error = "feature reports not supported";
    return false;
}

int HidDevice::get_feature_report(std::span<std::uint8_t>, std::string& error) {
    error = "feature reports not supported";
    return -1;
}

std::mutex& hid_library_lock() {
    static std::mutex lock;
    return lock;
}

bool HidBackend::init(std::string& error) {
    std::lock_guard hold(hid_library_lock());
    return init_library(error);
}

std::vector<HidDeviceInfo> HidBackend::enumerate(std::uint16_t vendor_id, std::uint16_t product_id) {
    std::lock_guard hold(hid_library_lock());
    return enumerate_devices(vendor_id, product_id);
}

std::unique_ptr<HidDevice> HidBackend::open(const std::string& path, std::string& error) {
    std::lock_guard hold(hid_library_lock());
    return open_device(path, error);
}

bool HidBackend::init_library(std::string&) { return true; }

}  // namespace quorv
