#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace quorv::wifi {

// The recorders found on the network by the last discovery run: MAC text to network address.
// Discovery replaces the whole map after each run; every access holds the lock only briefly.
class DiscoveredRecorders {
public:
    using Map = std::map<std::string, std::string>;

    Map snapshot() const;
    void replace(Map map);

    // The network address of a MAC, if found by the last run.
    std::optional<std::string> address_of(const std::string& mac) const;

    // The MAC stored for a network address (exact match), else the name itself.
    std::string mac_of(const std::string& name) const;

private:
    mutable std::mutex mutex_;
    Map map_;
};

// The WiFi thread's lookup of a recorder's MAC by its network address.
inline std::string wifi_mac_of(const DiscoveredRecorders& recorders, const std::string& name) {
    return recorders.mac_of(name);
}

}  // namespace quorv::wifi
