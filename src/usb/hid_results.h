#pragma once

#include "records/fetched_event.h"
#include "usb/identity.h"
#include "usb/registers.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quorv::usb {

// Where the HID thread hands its results. Called on the HID thread; an implementation posts
// them to the user interface and never blocks.
class HidResults {
public:
    virtual ~HidResults() = default;

    // The new content of UiDevices.usb_devices: placeholder rows (connection 1) keyed by a
    // "diskmode:" drive root or a HID device path not identified yet.
    virtual void placeholder_rows(std::vector<std::string> keys) = 0;
    // USB presence of the HID recorders after a scan.
    virtual void presence(std::vector<std::string> present, std::vector<std::string> lost) = 0;
    // A recorder found for the first time (or again after it was lost).
    virtual void new_recorder(HidRecorderInfo recorder) = 0;

    virtual void time_sync(std::string mac, bool success) = 0;
    virtual void erase_result(bool success) = 0;
    // The running number of events of the download in progress.
    virtual void fetched_count(std::size_t count) = 0;
    // False when the rows could not be handed on (the user interface has gone).
    virtual bool events(std::string mac, std::vector<FetchedEvent> rows) = 0;
    virtual void fetch_failed() = 0;
    // The register block of one poll: a card waiting in its last-card bytes is selected when
    // known, else offered as a new tag.
    virtual void last_registers(std::string mac, RecorderRegisters registers) = 0;
};

}  // namespace quorv::usb
