#include "wifi/firmware_check_macs.h"

namespace quorv::wifi {

bool FirmwareCheckMacs::insert(const std::string& mac) {
    std::lock_guard lock(mutex_);
    return macs_.insert(mac).second;
}

void FirmwareCheckMacs::retain(const std::map<std::string, std::string>& found) {
    std::lock_guard lock(mutex_);
    std::erase_if(macs_, [&](const std::string& mac) { return !found.contains(mac); });
}

bool FirmwareCheckMacs::contains(const std::string& mac) const {
    std::lock_guard lock(mutex_);
    return macs_.contains(mac);
}

}  // namespace quorv::wifi
