#pragma once

#include "platform/drive_enumerator.h"
#include "platform/hid_backend.h"
#include "usb/hid_results.h"
#include "usb/identity.h"
#include "usb/link_timings.h"

#include <cstddef>
#include <set>
#include <string>

namespace quorv::usb {

// What the HID thread's scan, poll and commands work with.
struct HidLink {
    HidBackend& backend;
    DriveEnumerator& drives;
    HidResults& results;
    LinkTimings timings;
};

// The HID thread's own state.
struct HidThreadState {
    HidDeviceTable port_identities;           // device path -> identity, kept by the scan
    std::set<std::string> known_identities;   // the recorders present at the last scan
    std::size_t poll_cursor = 0;              // which recorder the next last-card poll reads
};

}  // namespace quorv::usb
