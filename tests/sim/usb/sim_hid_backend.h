#pragma once

#include "platform/hid_backend.h"
#include "sim/usb/recorder_core.h"

#include <atomic>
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
    // Initialising the library fails with this text (none: it succeeds).
    void refuse_init(std::string error);

    // Opens a device of any kind; nullptr with the error set to refuse.
    using Opener = std::function<std::unique_ptr<HidDevice>(std::string& error)>;
    // Adds a device under `info.path`, listed from `listed_from` on.
    void attach_device(HidDeviceInfo info, Opener opener,
                       std::chrono::steady_clock::time_point listed_from = std::chrono::steady_clock::time_point());
    // Removes every device whose path begins with `prefix`.
    void detach(const std::string& prefix);

    // Like the HID library, the backend must not be entered from two threads at once: a call
    // that begins while another is running is counted. Each enumeration and opening lasts at
    // least `call_time`, so that calls from two threads would meet.
    void set_call_time(std::chrono::milliseconds call_time);
    int overlapping_calls() const { return overlapping_calls_; }

protected:
    bool init_library(std::string& error) override;
    std::vector<HidDeviceInfo> enumerate_devices(std::uint16_t vendor_id, std::uint16_t product_id) override;
    std::unique_ptr<HidDevice> open_device(const std::string& path, std::string& error) override;

private:
    // Held for one enumeration or opening.
    class Call;

    struct Entry {
        HidDeviceInfo info;
        std::shared_ptr<RecorderCore> core;
        std::string open_error;
        Opener opener;
        std::chrono::steady_clock::time_point listed_from;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
    std::string init_error_;
    std::atomic<int> calls_running_{0};
    std::atomic<int> overlapping_calls_{0};
    std::atomic<std::chrono::milliseconds::rep> call_time_ms_{0};
};

}  // namespace quorv::sim
