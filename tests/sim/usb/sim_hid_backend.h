#pragma once

#include "platform/hid_backend.h"
#include "sim/usb/recorder_core.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quorv::sim {

// HidBackend over simulated recorders: each device path answers from its RecorderCore.
class SimHidBackend : public HidBackend {
public:
    // Adds a recorder under `path` with the given vendor and product (the recorders' own by default).
    void attach(const std::string& path, std::shared_ptr<RecorderCore> core, std::uint16_t vendor_id = 0x1FC9,
                std::uint16_t product_id = 0x0004);
    // Opening `path` fails with this text.
    void refuse_open(const std::string& path, std::string error);

    std::vector<HidDeviceInfo> enumerate(std::uint16_t vendor_id, std::uint16_t product_id) override;
    std::unique_ptr<HidDevice> open(const std::string& path, std::string& error) override;

private:
    struct Entry {
        HidDeviceInfo info;
        std::shared_ptr<RecorderCore> core;
        std::string open_error;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace quorv::sim
