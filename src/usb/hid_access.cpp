#include "usb/hid_access.h"

#include "common/log.h"
#include "usb/recorder_clock.h"
#include "usb/recorder_ids.h"

#include <thread>

namespace quorv::usb {

RecorderHandle hid_open_by_mac(HidBackend& backend, const HidDeviceTable& devices, const std::string& mac,
                               const LinkTimings& timings) {
    const auto known_path = hid_path_for_mac(devices, mac);
    for (const HidDeviceInfo& entry : backend.enumerate(kHidRecorderVendor, kHidRecorderProduct)) {
        std::string error;
        auto device = backend.open(entry.path, error);
        if (!device) {
            log::info("[hid_open_by_mac] open failed: " + error);
            continue;
        }
        std::this_thread::sleep_for(timings.hid_open_pause);
        RecorderHandle handle = hid_handle(std::move(device), timings);
        const bool matches = known_path ? entry.path == *known_path : read_mac(handle) == mac;
        if (matches) return handle;
    }
    return RecorderHandle{Empty{}, timings};
}

Status hid_sync_clock(const std::string& mac, HidBackend& backend, const HidDeviceTable& devices,
                              std::chrono::sys_seconds time, const LinkTimings& timings) {
    const ClockPayload payload = datetime_payload(time);
    RecorderHandle handle = hid_open_by_mac(backend, devices, mac, timings);
    if (!handle.hid()) return Error{kHidRecorderMissingText};
    return write_datetime(handle, payload);
}

}  // namespace quorv::usb
