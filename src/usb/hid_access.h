#pragma once

#include "common/result.h"
#include "platform/hid_backend.h"
#include "usb/identity.h"
#include "usb/recorder_handle.h"

#include <chrono>
#include <string>

namespace quorv::usb {

inline constexpr const char* kHidRecorderMissingText = "stare urządzenie nie znalezione";

// Opens the HID recorder with this MAC key: by its path when the table knows it, else the
// first recorder whose read_mac gives the key. An Empty handle when none matches.
RecorderHandle hid_open_by_mac(HidBackend& backend, const HidDeviceTable& devices, const std::string& mac,
                               const LinkTimings& timings = {});

// Sets the clock of that HID recorder to `time` (the clock payload adds one hour).
Status hid_sync_clock(const std::string& mac, HidBackend& backend, const HidDeviceTable& devices,
                              std::chrono::sys_seconds time, const LinkTimings& timings = {});

}  // namespace quorv::usb
