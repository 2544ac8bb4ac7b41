#include "usb/unique_device_name.h"

#include <algorithm>

namespace quorv::usb {
namespace {

bool is_taken(const HidDeviceTable& identities, const std::string& name) {
    return std::any_of(identities.begin(), identities.end(), [&](const auto& entry) { return entry.second == name; });
}

}  // namespace

std::string unique_device_name(const std::string& name, const HidDeviceTable& identities) {
    if (!is_taken(identities, name)) return name;
    for (int n = 2;; ++n) {
        std::string candidate = name + "-" + std::to_string(n);
        if (!is_taken(identities, candidate)) return candidate;
    }
}

}  // namespace quorv::usb
