#pragma once

#include "db/device_rows.h"

#include <vector>

// The recorder rows of the database merged with the live state of the devices view (UI thread).
namespace quorv {

class AppWindow;
class UiDevices;

// Replaces UiDevices.connected_devices with one row per stored recorder, newest first, keeping
// the connection flags and live fields of a recorder that already had a row, and hands pending
// firmware information to rows that now exist. When the same recorders are listed, each row is
// rewritten in its place and the order shown stays.
void merge_device_rows(UiDevices& devices, const std::vector<db::DeviceRow>& stored);

// merge_device_rows, then the devices list is sorted and the connected count shown.
void apply_devices(AppWindow& window, const std::vector<db::DeviceRow>& stored);

}  // namespace quorv
