#pragma once

#include "records/device_info_updates.h"
#include "records/row_records.h"

#include <functional>
#include <string>
#include <vector>

namespace quorv {

class SharedGlobals;
class UiDevices;

// A change of one recorder's row.
using DeviceRowChange = std::function<void(UiDeviceRow&)>;

// Applies the change to the recorder's row of UiDevices.connected_devices (the first with this
// exact MAC). A recorder without a row keeps the change's version in UiDevices.device_infos and the
// change itself in UiDevices.waiting_row_changes until its row exists. Then the summary flags and
// the followed recorder's progress are brought up to date.
void update_firmware_info(const SharedGlobals& globals, const std::string& mac, const DeviceRowChange& change);

// The same for a change of the firmware fields only.
void update_firmware_info(const SharedGlobals& globals, const std::string& mac, const DeviceInfoUpdate& update);

// Every stage of a firmware update starts over: download, upload, restart, done and the message.
void reset_firmware_stages(UiDeviceRow& row);

// Applies and forgets the waiting changes of the rows now listed.
void apply_waiting_row_changes(UiDevices& devices, std::vector<UiDeviceRow>& rows);

}  // namespace quorv
