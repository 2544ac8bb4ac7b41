/*
 * Applies a change to a recorder's row, or keeps it until that row exists. A listed row is changed
 * as a copy and written back; without a row the version goes to the queue and the change itself to
 * waiting_row_changes, which apply_waiting_row_changes later runs on rows not yet in the model. A
 * change of the firmware fields is wrapped into one of a whole row, so both forms take the same
 * path.
 */
#include "ui_update/firmware_info_update.h"

#include "common/log.h"
#include "contract/shared_globals.h"
#include "ui_update/recorder_rows.h"

namespace quorv {
namespace {

// The values are matched by place, so their order has to follow the members of
// DeviceFirmwareFields. put_fields is the way back: a field missing from either would lose its
// change.
DeviceFirmwareFields fields_of(const UiDeviceRow& row) {
    return {row.firmware_number, row.firmware_text,  row.status_text,      row.uploading,  row.upload_percent,
            row.restarting,      row.restart_percent, row.update_available, row.update_done};
}

void put_fields(UiDeviceRow& row, const DeviceFirmwareFields& f) {
    row.firmware_number = f.firmware_number;
    row.firmware_text = f.current_version_str;
    row.status_text = f.status_message;
    row.uploading = f.firmware_writing;
    row.upload_percent = f.upload_percent;
    row.restarting = f.firmware_rebooting;
    row.restart_percent = f.reboot_percent;
    row.update_available = f.update_available;
    row.update_done = f.update_done;
}

// UiDevices.device_infos: only the version waits for the row.
void queue_version(UiDevices& devices, const std::string& mac, const DeviceRowChange& change) {
    log::debug("update_firmware_info(" + mac + "): BRAK wiersza w DeviceInfos — trafia do kolejki oczekujących");
    // The waiting version is the row's version so far: a change that sets none keeps it.
    UiDeviceRow row;
    std::vector<UiDeviceInfo> infos;
    // Other recorders' entries keep their order; this recorder's entry is taken out and put back
    // last, so it is queued once.
    for (const auto& info : devices.get_device_infos().rows()) {
        if (info.mac != mac) {
            infos.push_back(info);
        } else {
            row.firmware_text = info.version_text;
            row.firmware_number = info.version_number;
        }
    }
    // The change runs here on a temporary row, just for its version, and again on the real row
    // later, so it must bear running twice.
    change(row);
    infos.push_back({mac, row.firmware_text, row.firmware_number});
    devices.set_device_infos(std::move(infos));
}

}  // namespace

void update_firmware_info(const SharedGlobals& globals, const std::string& mac, const DeviceRowChange& change) {
    auto& devices = globals.get<UiDevices>();
    auto& model = devices.get_connected_devices();
    std::size_t i = 0;
    while (i < model.size() && model.at(i).mac != mac) ++i;
    if (i < model.size()) {
        UiDeviceRow row = model.at(i);
        const std::string before = row.firmware_text;
        change(row);
        log::debug("update_firmware_info(" + mac + "): wiersz znaleziony bezpośrednio, current_version_str " + before +
                   " -> " + row.firmware_text);
        model.set_row(i, row);
    } else {
        queue_version(devices, mac, change);
        devices.waiting_row_changes[mac].push_back(change);
    }
    refresh_device_summary(globals);
    sync_selected_device(globals, mac);
}

void apply_waiting_row_changes(UiDevices& devices, std::vector<UiDeviceRow>& rows) {
    for (UiDeviceRow& row : rows) {
        const auto waiting = devices.waiting_row_changes.find(row.mac);
        if (waiting == devices.waiting_row_changes.end()) continue;
        // Replayed in the order they came, so the latest change to a field wins.
        for (const DeviceRowChange& change : waiting->second) change(row);
        devices.waiting_row_changes.erase(waiting);
    }
}

void update_firmware_info(const SharedGlobals& globals, const std::string& mac, const DeviceInfoUpdate& update) {
    // `update` is captured by value because the wrapped change may wait and run after this call
    // has returned.
    update_firmware_info(globals, mac, DeviceRowChange([update](UiDeviceRow& row) {
                             auto fields = fields_of(row);
                             update(fields);
                             put_fields(row, fields);
                         }));
}

void reset_firmware_stages(UiDeviceRow& row) {
    row.downloading = false;
    row.download_percent = 0;
    row.uploading = false;
    row.upload_percent = 0;
    row.restarting = false;
    row.restart_percent = 0;
    row.update_done = false;
    row.status_text.clear();
}

}  // namespace quorv
