#pragma once

#include "records/device_info_updates.h"
#include "records/fetched_event.h"
#include "records/row_records.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorv {

class AppWindow;

// What the recorder links' results (HID, CDC, WiFi) do to the main window and its globals, once
// for every link that has the result. UI thread only.
namespace window_link {

// The recorder goes to UiDevices.insert_mac.
void new_recorder(AppWindow& window, const std::string& mac, int model_number, int connection);
// The version the recorder reported; its update flags and message are cleared.
void version_read(AppWindow& window, const std::string& mac, int firmware_number, const std::string& firmware_text);
// One stage of a firmware upload on the recorder's row.
void firmware_stage(AppWindow& window, const std::string& mac, const DeviceInfoUpdate& update);
// The recorder runs the new firmware: `version`, or the unknown version text for an image from a
// file; then the done popup.
void firmware_done(AppWindow& window, const std::string& mac, std::optional<std::uint32_t> version);
// The error on the recorder's row, then the failed popup.
void firmware_failed(AppWindow& window, const std::string& mac, const std::string& error);

void time_sync(AppWindow& window, const std::string& mac, bool success);
// The recorder's answer to alias save `save`: an alias it took goes on to the database
// (alias_confirmed), whose answer finishes the save; one it did not take is told (alias_not_saved).
void alias_result(AppWindow& window, const std::string& mac, const std::string& alias, bool success, std::int32_t save);

// WiFi readings count only for the recorder of the WiFi configuration form.
bool is_wifi_form_recorder(AppWindow& window, const std::string& mac);
// The form's status: where it was read (1 over USB, 2 over the network), the link and the network.
void show_wifi_status(AppWindow& window, int source, bool connected, const std::string& ssid);
void end_wifi_loading(AppWindow& window);
void networks(AppWindow& window, const std::string& mac, const std::vector<std::string>& ssids);

void fetched_count(AppWindow& window, std::size_t count);
// The rows replace UiReadState.downloaded_events; then the download moves on to registering them.
void events_downloaded(AppWindow& window, const std::string& mac, std::vector<FetchedEvent> rows);
void fetch_failed(AppWindow& window);

// Rows that stand for recorders still being identified (marked connecting).
std::vector<UiDeviceRow> placeholder_rows(const std::vector<std::string>& keys, int connection);
// Rewrites one row of UiDevices.connected_devices: its link flag and, when given, its connection
// order. An index past the rows changes nothing.
void set_row_link_flag(AppWindow& window, std::size_t row, bool UiDeviceRow::*flag, bool connected,
                       std::optional<int> connection_order);

}  // namespace window_link
}  // namespace quorv
