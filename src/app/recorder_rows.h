#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorv {

class AppWindow;
class SharedGlobals;
class UiDevices;

namespace wifi {
class DiscoveredRecorders;
}

// Questions about the recorder rows of UiDevices.connected_devices and their upkeep. UI thread
// only, except the pure functions and the connection-order counter. Lookups match `mac` exactly;
// the first matching row wins.

// "K512"/"K513" for connection 1, with "W" for 2 and "WiFi" for 3; other connections give
// "K512W", "K513W" or "Rejestrator".
std::string model_display_name(int model_number, int connection);

// How messages name a recorder: the model name with the alias or the MAC; the MAC itself for
// a HID recorder or an unknown one.
std::string device_label(const UiDevices& devices, const std::string& mac);

// The row's model number; UiDevices.wifi_device_code without a row.
int device_model_by_mac(const UiDevices& devices, const std::string& mac);

// 1 (HID thread) or 2 (CDC thread) for the first USB-attached row of the MAC; none otherwise.
std::optional<int> device_usb_connection(const UiDevices& devices, const std::string& mac);

// The network address discovery found for the MAC.
std::optional<std::string> wifi_address_of(const wifi::DiscoveredRecorders& recorders, const std::string& mac);

// The row MACs without colons, lower-cased, 12 bytes long, without duplicates, in row order.
std::vector<std::string> wifi_device_macs(const UiDevices& devices);

// A network name of 1 to 32 characters and an empty password or one of 8 to 63 characters.
bool is_valid_wifi_network(const std::string& ssid, const std::string& password);

// The next connection-order number: 1, 2, 3, ... for the life of the process.
int next_sequence_number();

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
