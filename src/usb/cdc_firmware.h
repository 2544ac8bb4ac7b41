#pragma once

#include "usb/cdc_command.h"
#include "usb/cdc_link.h"

#include <chrono>

namespace quorv::usb {

// Uploads the image over the recorder's open port. On success the port is closed and the recorder
// waits in reboot_waits for the scan to find it again; on failure the port stays open. For a recorder
// without an open port the upload is reported failed.
void run_firmware_update(const CdcLink& link, CdcThreadState& state, cdc_command::FirmwareUpdate command);

// Advances the restart wait of every recorder in reboot_waits: 20 per cent per step up to 80, then
// done once the wait has lasted long enough.
void reboot_tick(const CdcLink& link, CdcThreadState& state,
                 std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

}  // namespace quorv::usb
