#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorv::update {

// Where a downloaded firmware image goes: the recorder links' channels, wired at start-up.
// Each returns false when the link's thread has ended.
struct FirmwareLinks {
    std::function<bool(const std::string& mac, std::vector<std::uint8_t> image, std::uint32_t version)> usb_upload;
    std::function<bool(std::string image, const std::string& address, const std::string& mac, std::uint32_t version)>
        wifi_upload;
    std::function<bool()> resume_discovery;
};

}  // namespace quorv::update
