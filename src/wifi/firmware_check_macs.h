#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace quorv::wifi {

// The recorders for which a firmware check was already asked while discovery keeps finding them.
class FirmwareCheckMacs {
public:
    // True when the MAC was not in the set yet (and now is).
    bool insert(const std::string& mac);
    // Keeps only the MACs that are keys of `found`.
    void retain(const std::map<std::string, std::string>& found);
    bool contains(const std::string& mac) const;

private:
    mutable std::mutex mutex_;
    std::set<std::string> macs_;
};

}  // namespace quorv::wifi
