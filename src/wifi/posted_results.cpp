#include "wifi/posted_results.h"

#include "common/log.h"

#include <set>

namespace quorv::wifi {
namespace {

constexpr int kWifiConnection = 3;
constexpr int kStatusReadOverNetwork = 2;

}  // namespace

std::string inconsistent_events_line(const int (&counts)[4]) {
    const int sum = counts[0] + counts[1] + counts[2] + counts[3];
    if (sum == 0) return "Events: found 0 inconsistent";
    return "Events: found " + std::to_string(sum) + " inconsistent (K512 wrong type: " + std::to_string(counts[0]) +
           ", K513 wrong type: " + std::to_string(counts[1]) + ", no type: " + std::to_string(counts[2]) +
           ", no tag: " + std::to_string(counts[3]) + ")";
}

void UiWifiResults::update_row(std::string mac, DeviceInfoUpdate update) {
    post_([mac = std::move(mac), update = std::move(update)](WifiUiPort& ui) { ui.update_firmware_info(mac, update); });
}

void UiWifiResults::device_found(const FoundRecorder& recorder, std::shared_ptr<FirmwareCheckMacs> checked) {
    post_([recorder, checked = std::move(checked)](WifiUiPort& ui) {
        ui.insert_mac(recorder.mac, recorder.model, kWifiConnection);
        ui.set_wifi_device_code(recorder.model);
        ui.update_firmware_info(recorder.mac, device_info_set_version(recorder.sw_version, recorder.firmware_text));
        if (checked->insert(recorder.mac)) {
            ui.update_firmware_info(recorder.mac, device_info_clear_flags());
            ui.check_firmware(recorder.mac, recorder.model, recorder.sw_version);
        }
    });
}

void UiWifiResults::discovery_done(std::vector<std::string> macs) {
    post_([found = std::set<std::string>(macs.begin(), macs.end())](WifiUiPort& ui) {
        const auto rows = ui.connected_devices();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const bool reachable = found.contains(rows[i].mac);
            if (reachable == rows[i].wifi_connected) continue;
            ui.set_row_wifi_connected(i, reachable,
                                      reachable ? std::optional<int>(ui.next_sequence_number()) : std::nullopt);
        }
        ui.refresh_device_summary();
        ui.refresh_device_list();
    });
}

void UiWifiResults::events_count(std::size_t count) {
    post_([count](WifiUiPort& ui) { ui.set_fetched_events_count(count); });
}

void UiWifiResults::events(std::string mac, std::vector<FetchedEvent> rows) {
    post_([mac = std::move(mac), rows = std::move(rows)](WifiUiPort& ui) mutable {
        int model = 0;
        for (const auto& row : ui.connected_devices()) {
            if (row.mac == mac) {
                model = row.model_number;
                break;
            }
        }
        int counts[4] = {0, 0, 0, 0};
        for (const FetchedEvent& row : rows) {
            const int kind = ui.classify_event(model, row);
            if (kind >= 1 && kind <= 4) ++counts[kind - 1];
        }
        log::info(inconsistent_events_line(counts));
        if (!ui.set_downloaded_events(std::move(rows))) {
            log::error("WiFi ReadEvents: failed to downcast events model");
            return;
        }
        ui.events_downloaded(mac);
    });
}

void UiWifiResults::fetch_failed() {
    post_([](WifiUiPort& ui) { ui.show_fetch_failed(); });
}

void UiWifiResults::wifi_status(std::string mac, std::string ssid, bool connected) {
    post_([mac = std::move(mac), ssid = std::move(ssid), connected](WifiUiPort& ui) {
        if (mac != ui.wifi_form_key()) return;
        ui.set_wifi_status_source(kStatusReadOverNetwork);
        ui.set_wifi_net_connected(connected);
        ui.set_wifi_ssid(ssid);
        ui.set_wifi_loading(false);
    });
}

void UiWifiResults::wifi_status_failed(std::string mac) {
    post_([mac = std::move(mac)](WifiUiPort& ui) {
        if (mac == ui.wifi_form_key()) ui.set_wifi_loading(false);
    });
}

void UiWifiResults::networks(std::string mac, std::vector<std::string> ssids) {
    post_([mac = std::move(mac), ssids = std::move(ssids)](WifiUiPort& ui) {
        if (mac == ui.wifi_form_key()) ui.set_wifi_networks(ssids);
    });
}

void UiWifiResults::time_sync(std::string mac, bool success) {
    post_([mac = std::move(mac), success](WifiUiPort& ui) {
        ui.show_time_sync(success ? "OK_TIME_SYNC" : "ERR_TIME_SYNC", ui.device_label(mac));
    });
}

void UiWifiResults::alias_result(std::string mac, std::string alias, bool success) {
    post_([mac = std::move(mac), alias = std::move(alias), success](WifiUiPort& ui) {
        if (success) ui.alias_confirmed(mac, alias);
        ui.set_alias_text(success ? "OK_ALIAS" : "ERR_ALIAS");
        ui.increment_alias_popup_tick();
    });
}

void UiWifiResults::ota_started(std::string mac) { update_row(std::move(mac), device_info_ota_started()); }

void UiWifiResults::ota_write_progress(std::string mac, int percent) {
    update_row(std::move(mac), device_info_set_ota_percent(percent));
}

void UiWifiResults::ota_written(std::string mac) { update_row(std::move(mac), device_info_ota_finished()); }

void UiWifiResults::ota_reboot_progress(std::string mac, int percent) {
    update_row(std::move(mac), device_info_set_reboot_percent(percent));
}

void UiWifiResults::ota_done(std::string mac, std::optional<std::uint32_t> version) {
    post_([mac = std::move(mac), version](WifiUiPort& ui) {
        ui.update_firmware_info(mac, device_info_update_done(version, version ? std::string() : ui.unknown_version_text()));
        ui.show_firmware_done(mac);
    });
}

void UiWifiResults::ota_failed(std::string mac, std::string error) {
    post_([mac = std::move(mac), error = std::move(error)](WifiUiPort& ui) {
        ui.update_firmware_info(mac, device_info_ota_failed(error));
        ui.show_firmware_failed(mac);
    });
}

}  // namespace quorv::wifi
