#include "ui_update/window_wifi_port.h"

#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"
#include "db/consistency.h"
#include "ui_update/recorder_rows.h"

namespace quorv {

void WindowWifiPort::set_wifi_device_code(int model_number) { window_.global<UiDevices>().set_wifi_device_code(model_number); }

std::vector<wifi::ConnectedRecorderRow> WindowWifiPort::connected_devices() {
    std::vector<wifi::ConnectedRecorderRow> rows;
    for (const auto& row : window_.global<UiDevices>().get_connected_devices().rows())
        rows.push_back({row.mac, row.model_number, row.wifi_reachable});
    return rows;
}

void WindowWifiPort::set_row_wifi_connected(std::size_t index, bool connected, std::optional<int> connection_order) {
    window_link::set_row_link_flag(window_, index, &UiDeviceRow::wifi_reachable, connected, connection_order);
}

void WindowWifiPort::refresh_device_summary() { quorv::refresh_device_summary(window_.globals()); }

int WindowWifiPort::classify_event(int model_number, const FetchedEvent& row) {
    return static_cast<int>(db::classify_event(model_number, row.event_type, row.event_marker, row.token));
}

bool WindowWifiPort::check_firmware(const std::string& mac, int model_number, std::uint8_t version) {
    return update_.send(update::command::CheckFirmware{mac, model_number, version}).ok();
}

}  // namespace quorv
