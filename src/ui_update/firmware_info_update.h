#pragma once

#include "contract/row_records.h"
#include "records/device_info_updates.h"

#include <functional>
#include <string>

namespace quorv {

class SharedGlobals;

// A change of one recorder's row.
using DeviceRowChange = std::function<void(UiDeviceRow&)>;

// Applies the change to the recorder's row of UiDevices.connected_devices (the first with this
// exact MAC); a recorder without a row keeps the change's version in UiDevices.device_infos until
// its row exists. Then the summary flags and the followed recorder's progress are brought up to date.
void update_firmware_info(const SharedGlobals& globals, const std::string& mac, const DeviceRowChange& change);

// The same for a change of the firmware fields only.
void update_firmware_info(const SharedGlobals& globals, const std::string& mac, const DeviceInfoUpdate& update);

}  // namespace quorv
