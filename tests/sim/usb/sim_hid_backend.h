#pragma once

#include "platform/hid_backend.h"
#include "sim/usb/recorder_core.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quorv::sim {

// HidBackend over simulated devices: a recorder path answers from its RecorderCore, any other
// device through its own opener.
class SimHidBackend : public HidBackend {
public:
    // Adds a recorder under `path` with the given vendor and product (the recorders' own by default).
    void attach(const std::string& path, std::shared_ptr<RecorderCore> core, std::uint16_t vendor_id = 0x1FC9,
                std::uint16_t product_id = 0x0004);
    // Opening `path` fails with this text.
    void refuse_open(const std::string& path, std::string error);

    // Opens a device of any kind; nullptr with the error set to refuse.
    using Opener = std::function<std::unique_ptr<HidDevice>(std::string& error)>;
    // Adds a device under `info.path`, listed from `listed_from` on.
    void attach_device(HidDeviceInfo info, Opener opener,
                       std::chrono::steady_clock::time_point listed_from = std::chrono::steady_clock::time_point());
    // Removes every device whose path begins with `prefix`.
    void detach(const std::string& prefix);

    std::vector<HidDeviceInfo> enumerate(std::uint16_t vendor_id, std::uint16_t product_id) override;
    std::unique_ptr<HidDevice> open(const std::string& path, std::string& error) override;

private:
    struct Entry {
        HidDeviceInfo info;
        std::shared_ptr<RecorderCore> core;
        std::string open_error;
        Opener opener;
        std::chrono::steady_clock::time_point listed_from;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace quorv::sim
