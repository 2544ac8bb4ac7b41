/*
 * Rebuilds the recorder rows from the database list while carrying over what only the live view
 * knows. merge_device_rows reads the present rows, builds the new list aside, gives it the queued
 * versions and waiting changes, and only then writes the model and the shortened queue. The stored
 * list decides which recorders are listed, so a shown one missing from it loses its row.
 */
#include "ui_update/apply_devices.h"

#include "ui_update/firmware_info_update.h"
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "ui_update/recorder_rows.h"

#include <algorithm>
#include <map>
#include <set>

namespace quorv {
namespace {

// Writes the merged rows. Rows of the recorders shown now go each into its recorder's row, so
// the cards stay, and so does a control of one that has the keyboard focus; other rows replace
// them all, in the stored order.
void write_rows(RowModel<UiDeviceRow>& model, std::vector<UiDeviceRow> rows) {
    std::map<std::string, std::size_t> shown_at;
    for (std::size_t i = 0; i < model.size(); ++i) shown_at.emplace(model.at(i).mac, i);
    std::set<std::string> merged;
    for (const UiDeviceRow& row : rows) merged.insert(row.mac);
    // Equal counts rule out a MAC listed twice on either side: stored A, A against shown A, B is 2
    // rows but 1 distinct MAC, so the model is replaced, where writing in place would leave B
    // stale.
    const bool same_recorders = rows.size() == model.size() && shown_at.size() == rows.size() &&
                                merged.size() == rows.size() &&
                                std::all_of(rows.begin(), rows.end(), [&](const UiDeviceRow& row) {
                                    return shown_at.contains(row.mac);
                                });
    if (!same_recorders) {
        model.assign(std::move(rows));
        return;
    }
    for (const UiDeviceRow& row : rows) model.set_row(shown_at.at(row.mac), row);
}

}  // namespace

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
        // The flags come from the sets and not from the copied row, so a MAC shown in two rows
        // keeps a flag that either of them had.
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
    // Runs after the versions were handed over, so a waiting change finds them in the row, and
    // before write_rows, so the model receives finished rows.
    apply_waiting_row_changes(devices, rows);
    write_rows(model, std::move(rows));
    if (infos_pending) devices.set_device_infos(std::move(waiting));
}

void apply_devices(AppWindow& window, const std::vector<db::DeviceRow>& stored) {
    merge_device_rows(window.global<UiDevices>(), stored);
    refresh_device_list(window);
}

}  // namespace quorv
