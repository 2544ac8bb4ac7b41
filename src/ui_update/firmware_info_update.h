#pragma once

#include "records/device_info_updates.h"

#include <string>

namespace quorv {

class SharedGlobals;

// Applies a change of firmware fields to the recorder's row of UiDevices.connected_devices; a
// recorder without a row keeps the result in UiDevices.device_infos until its row exists. Then
// the summary flags and the followed recorder's progress are brought up to date.
void update_firmware_info(const SharedGlobals& globals, const std::string& mac, const DeviceInfoUpdate& update);

}  // namespace quorv
