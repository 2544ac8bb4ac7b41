#pragma once

#include "platform/hid_backend.h"

namespace quorv {

// HidBackend on hidapi (hidraw). hid_init runs once, on first construction.
class HidapiBackend : public HidBackend {
public:
    HidapiBackend();

    bool init(std::string& error) override;
    std::vector<HidDeviceInfo> enumerate(std::uint16_t vendor_id, std::uint16_t product_id) override;
    std::unique_ptr<HidDevice> open(const std::string& path, std::string& error) override;
};

}  // namespace quorv
