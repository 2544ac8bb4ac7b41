#pragma once

#include "platform/hid_backend.h"
#include "usb/hid_link.h"

#include <string>
#include <vector>

namespace quorv::usb {

// The paths of the attached HID recorders (vendor 0x1FC9, product 0x0004), in listing order.
std::vector<std::string> list_hid_recorders(HidBackend& backend);

// One scan: switches disk-mode drives back to HID, identifies new recorders, posts the
// placeholder rows, the new recorders and the presence, and sets the new recorders' clocks. When
// the HID library cannot be readied it ends after the drives, posting and changing nothing.
void hid_scan(HidLink& link, HidThreadState& state);

}  // namespace quorv::usb
