#include "ui_update/apply_devices.h"

#include "ui_update/firmware_info_update.h"
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "ui_update/recorder_rows.h"

#include <map>
#include <set>

namespace quorv {

void merge_device_rows(UiDevices& devices, const std::vector<db::DeviceRow>& stored) {
    auto& model = devices.get_connected_devices();
    std::set<std::string> usb;
    std::set<std::string> wifi;
    std::map<std::string, UiDeviceRow> current;
    for (const UiDeviceRow& row : model.rows()) {
        if (row.usb_attached) usb.insert(row.mac);
        if (row.wifi_reachable) wifi.insert(row.mac);
        current.emplace(row.mac, row);
    }

    std::vector<UiDeviceRow> rows;
    rows.reserve(stored.size());
    for (const db::DeviceRow& device : stored) {
        UiDeviceRow row;
        if (const auto earlier = current.find(device.mac); earlier != current.end()) row = earlier->second;
        row.alias = device.alias;
        row.mac = device.mac;
        row.model_number = device.model_number;
        row.connection = device.connection;
        row.aux_flag_a = false;
        row.usb_attached = usb.contains(device.mac);
        row.wifi_reachable = wifi.contains(device.mac);
        rows.push_back(std::move(row));
    }

    const auto& infos = devices.get_device_infos();
    const bool infos_pending = !infos.empty();
    std::vector<UiDeviceInfo> waiting;
    if (infos_pending) {
        for (const UiDeviceInfo& info : infos.rows()) {
            // An entry leaves the queue once its recorder has a row; a row's own version stays.
            bool listed = false;
            for (UiDeviceRow& row : rows) {
                if (row.mac != info.mac) continue;
                if (row.firmware_text.empty()) {
                    row.firmware_text = info.version_text;
                    row.firmware_number = info.version_number;
                }
                listed = true;
                break;
            }
            if (!listed) waiting.push_back(info);
        }
    }
    apply_waiting_row_changes(devices, rows);
    model.assign(std::move(rows));
    if (infos_pending) devices.set_device_infos(std::move(waiting));
}

void apply_devices(AppWindow& window, const std::vector<db::DeviceRow>& stored) {
    merge_device_rows(window.global<UiDevices>(), stored);
    refresh_device_list(window);
}

}  // namespace quorv
