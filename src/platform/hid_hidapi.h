#pragma once

#include "platform/hid_backend.h"

namespace quorv {

// HidBackend on hidapi (hidraw). hid_init runs once, on first construction. An open device's
// reads, writes and feature reports run outside the library lock: in the hidraw backend they touch
// only that device's file and error text, and a read waits up to its time-out.
class HidapiBackend : public HidBackend {
public:
    HidapiBackend();

protected:
    bool init_library(std::string& error) override;
    std::vector<HidDeviceInfo> enumerate_devices(std::uint16_t vendor_id, std::uint16_t product_id) override;
    std::unique_ptr<HidDevice> open_device(const std::string& path, std::string& error) override;
};

}  // namespace quorv
