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

bool HidBackend::init(std::string&) { return true; }

}  // namespace quorv
