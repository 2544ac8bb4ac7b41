/*
 * Answers questions about the recorder rows by scanning them from the top, and derives from the
 * same rows their order, the connected count, the firmware flags and the followed recorder's
 * progress. The labels, the model lookup and the progress copy go through find_row, so they agree
 * on which row stands for a MAC. Sorting, counting and the summary share one test of being
 * connected, so the count returned by the sort is also the length of the leading block of
 * connected rows.
 */
#include "ui_update/recorder_rows.h"

#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "platform/unicode_case.h"
#include "records/recorder_naming.h"
#include "wifi/discovered_recorders.h"

#include <algorithm>

namespace quorv {
namespace {

bool is_connected(const UiDeviceRow& row) { return row.wifi_reachable || row.usb_attached; }

// Connection 1 is settled before any model name is looked up. After that an alias wins over the
// MAC, and a MAC of 8 characters or fewer counts as unknown: "AA:BB:CC:DD:EE:FF" has 17 and is
// shown, an empty one gives "nieznany".
std::string label(const std::string& mac, const std::string& alias, int model_number, int connection) {
    if (connection == 1) return mac;
    const std::string name = model_display_name(model_number, connection);
    if (!alias.empty()) return name + " (" + alias + ")";
    if (mac.size() > 8) return name + " (MAC:" + mac + ")";
    return name + " (MAC: nieznany)";
}

}  // namespace

const UiDeviceRow* find_row(const UiDevices& devices, const std::string& mac) {
    for (const UiDeviceRow& row : devices.get_connected_devices().rows())
        if (row.mac == mac) return &row;
    return nullptr;
}

std::string device_label(const UiDevices& devices, const std::string& mac) {
    const UiDeviceRow* row = find_row(devices, mac);
    return row ? label(mac, row->alias, row->model_number, row->connection) : mac;
}

std::string reported_device_label(const UiDevices& devices, const std::string& mac, int model_number, int connection) {
    // An existing row wins even when the link reported another model. Without a row, model 0 ends
    // in the bare MAC; any other model is labelled with an empty alias, so the MAC tells two
    // recorders of one model apart.
    if (find_row(devices, mac) || model_number == 0) return device_label(devices, mac);
    return label(mac, {}, model_number, connection);
}

int device_model_by_mac(const UiDevices& devices, const std::string& mac) {
    const UiDeviceRow* row = find_row(devices, mac);
    return row ? row->model_number : devices.get_wifi_device_code();
}

std::optional<int> device_usb_connection(const UiDevices& devices, const std::string& mac) {
    // Scans by itself instead of using find_row: a first row of this MAC without USB must not hide
    // a later one that is attached. Every connection value other than 1 is answered as 2.
    for (const UiDeviceRow& row : devices.get_connected_devices().rows())
        if (row.mac == mac && row.usb_attached) return row.connection == 1 ? 1 : 2;
    return std::nullopt;
}

std::optional<std::string> wifi_address_of(const wifi::DiscoveredRecorders& recorders, const std::string& mac) {
    return recorders.address_of(mac);
}

std::vector<std::string> wifi_device_macs(const UiDevices& devices) {
    std::vector<std::string> macs;
    for (const UiDeviceRow& row : devices.get_connected_devices().rows()) {
        std::string bare;
        for (char c : row.mac)
            if (c != ':') bare += c;
        bare = platform::to_lower(bare);
        // Length and duplicates are judged on the normalised form: "AA:BB:CC:DD:EE:FF" and
        // "aabbccddeeff" give one entry, and a row whose MAC is empty or cut short gives none.
        if (bare.size() == 12 && std::find(macs.begin(), macs.end(), bare) == macs.end()) macs.push_back(bare);
    }
    return macs;
}

int sort_device_rows(UiDevices& devices) {
    std::vector<UiDeviceRow> rows = devices.get_connected_devices().rows();
    const int connected = static_cast<int>(std::count_if(rows.begin(), rows.end(), is_connected));
    std::stable_sort(rows.begin(), rows.end(), [](const UiDeviceRow& a, const UiDeviceRow& b) {
        // The negation puts connected rows first, since false sorts before true: a connected row
        // of order 7 precedes an unconnected one of order 2. Equal pairs keep their places.
        return std::pair(!is_connected(a), a.connect_order) < std::pair(!is_connected(b), b.connect_order);
    });
    auto& model = devices.get_connected_devices();
    // The sorted copy is written back by position. The number of rows stays the same, but an index
    // kept from before the sort may now name another recorder.
    for (std::size_t i = 0; i < rows.size(); ++i) model.set_row(i, rows[i]);
    return connected;
}

void refresh_device_list(AppWindow& window) {
    window.set_connected_count(sort_device_rows(window.global<UiDevices>()));
}

void refresh_device_summary(const SharedGlobals& globals) {
    bool update = false;
    bool busy = false;
    for (const UiDeviceRow& row : globals.get<UiDevices>().get_connected_devices().rows()) {
        if (!is_connected(row)) continue;
        // A recorder whose update is done no longer counts as having one available, even while
        // update_available is still set. Unconnected rows were skipped above, so progress flags
        // left on them cannot keep the summary busy.
        update = update || (row.update_available && !row.update_done);
        busy = busy || row.downloading || row.uploading || row.restarting;
    }
    auto& firmware = globals.get<UiFirmware>();
    firmware.set_any_update_available(update);
    firmware.set_any_device_busy(busy);
}

void sync_selected_device(const SharedGlobals& globals, const std::string& mac) {
    auto& firmware = globals.get<UiFirmware>();
    if (firmware.get_firmware_device_key().toStdString() != mac) return;
    const UiDeviceRow* row = find_row(globals.get<UiDevices>(), mac);
    if (!row) return;
    firmware.set_firmware_percent(row->download_percent);
    firmware.set_write_percent(row->upload_percent);
    firmware.set_restart_percent(row->restart_percent);
    // The installed version changes only once the update is done; until then the version already
    // shown stays beside the moving percentages.
    if (row->update_done) firmware.set_installed_version(QString::fromStdString(row->firmware_text));
}

}  // namespace quorv
