#include "usb/hid_scan.h"

#include "common/log.h"
#include "usb/disk_mode.h"
#include "usb/hid_access.h"
#include "usb/recorder_ids.h"
#include "usb/unique_device_name.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace quorv::usb {
namespace {

const std::string kDiskModePrefix = "diskmode:";

std::vector<std::string> switch_disk_mode_drives(DriveEnumerator& drives) {
    std::vector<std::string> rows;
    for (const auto& root : find_disk_mode_drive(drives)) {
        if (auto switched = switch_disk_to_hid(root); !switched)
            log::error("Błąd przełączania urządzenia w tryb HID: " + switched.error().message);
        rows.push_back(kDiskModePrefix + root.string());
    }
    return rows;
}

bool holds_identity(const HidDeviceTable& table, const std::string& identity) {
    return std::any_of(table.begin(), table.end(), [&](const auto& entry) { return entry.second == identity; });
}

void forget_paths_gone(HidDeviceTable& table, const std::vector<std::string>& paths) {
    std::set<std::string> before;
    for (const auto& [path, identity] : table) before.insert(identity);
    std::erase_if(table, [&](const auto& entry) { return std::find(paths.begin(), paths.end(), entry.first) == paths.end(); });
    for (const auto& identity : before)
        if (!holds_identity(table, identity)) log::info("Lost connection with: " + identity);
}

std::vector<std::string> identify_new(const std::vector<HidRecorderInfo>& identified, HidDeviceTable& table) {
    std::vector<std::string> added;
    for (const auto& record : identified) {
        if (table.contains(record.path)) continue;
        std::string identity = unique_device_name(record.mac, table);
        log::info("[hid_scan] new device: path=" + record.path + " pseudo_mac=" + identity + " fw=" + record.firmware_text);
        table.emplace(record.path, std::move(identity));
        added.push_back(record.path);
    }
    return added;
}

void set_new_clocks(HidLink& link, const HidThreadState& state, const std::vector<std::string>& added) {
    for (const auto& path : added) {
        const auto entry = state.port_identities.find(path);
        if (entry == state.port_identities.end()) continue;
        const auto time = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) + std::chrono::hours(1);
        if (auto set = hid_sync_clock(entry->second, link.backend, state.port_identities, time, link.timings); !set)
            log::error("Błąd automatycznej synchronizacji czasu dla " + entry->second + ": " + set.error().message);
    }
}

}  // namespace

std::vector<std::string> list_hid_recorders(HidBackend& backend) {
    std::vector<std::string> paths;
    for (const HidDeviceInfo& device : backend.enumerate(kHidRecorderVendor, kHidRecorderProduct))
        if (device.vendor_id == kHidRecorderVendor && device.product_id == kHidRecorderProduct)
            paths.push_back(device.path);
    return paths;
}

void hid_scan(HidLink& link, HidThreadState& state) {
    auto& table = state.port_identities;
    const std::vector<std::string> drive_rows = switch_disk_mode_drives(link.drives);
    std::string error;
    if (!link.backend.init(error)) {
        // Nothing is posted and nothing forgotten: the next scan tries again.
        log::error("[hid_scan] HidApi::new() failed: " + error);
        return;
    }

    const std::vector<std::string> paths = list_hid_recorders(link.backend);
    forget_paths_gone(table, paths);

    std::vector<std::string> first_rows = drive_rows;
    for (const auto& path : paths)
        if (!table.contains(path)) first_rows.push_back(path);
    link.results.placeholder_rows(first_rows);

    const std::vector<HidRecorderInfo> identified = hid_identify_device(link.backend, link.timings);
    const std::vector<std::string> added = identify_new(identified, table);

    std::vector<std::string> second_rows;
    for (const auto& key : first_rows)
        if (!table.contains(key)) second_rows.push_back(key);
    link.results.placeholder_rows(std::move(second_rows));

    std::vector<std::string> present;
    std::vector<HidRecorderInfo> arrived;
    for (const auto& record : identified) {
        const auto entry = table.find(record.path);
        if (entry == table.end()) continue;
        if (std::find(present.begin(), present.end(), entry->second) == present.end()) present.push_back(entry->second);
        if (!state.known_identities.contains(entry->second)) {
            HidRecorderInfo recorder = record;
            recorder.mac = entry->second;
            arrived.push_back(std::move(recorder));
        }
    }
    std::vector<std::string> lost;
    for (const auto& identity : state.known_identities)
        if (std::find(present.begin(), present.end(), identity) == present.end()) lost.push_back(identity);

    std::erase_if(table, [&](const auto& entry) { return std::find(lost.begin(), lost.end(), entry.second) != lost.end(); });
    for (auto& recorder : arrived) link.results.new_recorder(std::move(recorder));
    link.results.presence(present, lost);
    state.known_identities = std::set<std::string>(present.begin(), present.end());

    set_new_clocks(link, state, added);
}

}  // namespace quorv::usb
