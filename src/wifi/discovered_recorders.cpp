#include "wifi/discovered_recorders.h"

namespace quorv::wifi {

DiscoveredRecorders::Map DiscoveredRecorders::snapshot() const {
    std::lock_guard lock(mutex_);
    return map_;
}

void DiscoveredRecorders::replace(Map map) {
    std::lock_guard lock(mutex_);
    map_.swap(map);
}

std::optional<std::string> DiscoveredRecorders::address_of(const std::string& mac) const {
    std::lock_guard lock(mutex_);
    const auto found = map_.find(mac);
    if (found == map_.end()) return std::nullopt;
    return found->second;
}

std::string DiscoveredRecorders::mac_of(const std::string& name) const {
    std::lock_guard lock(mutex_);
    for (const auto& [mac, address] : map_)
        if (address == name) return mac;
    return name;
}

}  // namespace quorv::wifi
