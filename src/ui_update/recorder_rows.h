#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorv {

class AppWindow;
class SharedGlobals;
class UiDevices;
struct UiDeviceRow;

namespace wifi {
class DiscoveredRecorders;
}

// Questions about the recorder rows of UiDevices.connected_devices and their upkeep. UI thread
// only. Lookups match `mac` exactly;
// the first matching row wins.

// The recorder's row, valid until the rows change; null without one.
const UiDeviceRow* find_row(const UiDevices& devices, const std::string& mac);

// How messages name a recorder: the model name with the alias or the MAC; the MAC itself for
// a HID recorder or an unknown one.
std::string device_label(const UiDevices& devices, const std::string& mac);
// As device_label; a recorder without a row is named by the model and connection a link
// reported, where it reported a model.
std::string reported_device_label(const UiDevices& devices, const std::string& mac, int model_number, int connection);

// The row's model number; UiDevices.wifi_device_code without a row.
int device_model_by_mac(const UiDevices& devices, const std::string& mac);

// 1 (HID thread) or 2 (CDC thread) for the first USB-attached row of the MAC; none otherwise.
std::optional<int> device_usb_connection(const UiDevices& devices, const std::string& mac);

// The network address discovery found for the MAC.
std::optional<std::string> wifi_address_of(const wifi::DiscoveredRecorders& recorders, const std::string& mac);

// The row MACs without colons, lower-cased, 12 bytes long, without duplicates, in row order.
std::vector<std::string> wifi_device_macs(const UiDevices& devices);

// Connected recorders first, each group by ascending connect_order (stable). Returns how many
// recorders are connected.
int sort_device_rows(UiDevices& devices);
// Sorts the rows and shows the connected count in the main window.
void refresh_device_list(AppWindow& window);

// UiFirmware.any_update_available and any_device_busy over the connected recorders.
void refresh_device_summary(const SharedGlobals& globals);

// Copies the recorder's firmware progress into UiFirmware when it is the one being followed.
void sync_selected_device(const SharedGlobals& globals, const std::string& mac);

}  // namespace quorv
