#pragma once

#include "records/device_info_updates.h"
#include "records/row_records.h"

#include <functional>
#include <string>
#include <vector>

namespace quorv {

class SharedGlobals;
class UiDevices;

// A change of a recorder's whole row.
using DeviceRowChange = std::function<void(UiDeviceRow&)>;

// Applies a change of firmware fields to the recorder's row of UiDevices.connected_devices; a
// recorder without a row keeps the result in UiDevices.device_infos until its row exists. Then
// the summary flags and the followed recorder's progress are brought up to date.
void update_firmware_info(const SharedGlobals& globals, const std::string& mac, const DeviceInfoUpdate& update);

// The same for a change of the whole row; a recorder without a row keeps the change itself in
// UiDevices.waiting_row_changes until its row exists.
void update_firmware_info(const SharedGlobals& globals, const std::string& mac, const DeviceRowChange& change);

// Applies and forgets the waiting changes of the rows now listed.
void apply_waiting_row_changes(UiDevices& devices, std::vector<UiDeviceRow>& rows);

}  // namespace quorv
