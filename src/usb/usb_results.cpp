#include "usb/usb_results.h"

#include "common/log.h"
#include "common/send_or_log.h"

namespace quorv::usb {
namespace {

PostToPort<HidUiPort> as_hid_port(const PostToPort<CdcUiPort>& post) {
    return [post](std::function<void(HidUiPort&)> closure) {
        return post([closure = std::move(closure)](CdcUiPort& ui) { closure(ui); });
    };
}

}  // namespace

UiCdcResults::UiCdcResults(PostToPort<CdcUiPort> post, Sender<db::DbCommand> db)
    : post_(std::move(post)), db_(std::move(db)), shared_(as_hid_port(post_)) {}

void UiCdcResults::placeholder_rows(std::vector<std::string> ports) {
    post_([ports = std::move(ports)](CdcUiPort& ui) {
        std::vector<UsbPlaceholderRow> rows;
        rows.reserve(ports.size());
        for (const auto& port : ports) rows.push_back({port, 2});
        ui.set_wifi_devices(std::move(rows));
    });
}

void UiCdcResults::presence(std::vector<std::string> present, std::vector<std::string> lost) {
    shared_.presence(std::move(present), std::move(lost));
}

void UiCdcResults::new_recorder(std::string mac, int model_number, int connection) {
    post_([mac = std::move(mac), model_number, connection](CdcUiPort& ui) { ui.insert_mac(mac, model_number, connection); });
}

void UiCdcResults::version(std::string mac, int firmware_number, std::string firmware_text) {
    if (firmware_number < 0) return;
    post_([mac = std::move(mac), firmware_number, text = std::move(firmware_text)](CdcUiPort& ui) {
        ui.update_firmware_info(mac, device_info_set_version(firmware_number, text));
        ui.update_firmware_info(mac, device_info_clear_flags());
    });
}

void UiCdcResults::restart_detected(std::string mac, std::string firmware_text, int firmware_number) {
    post_([mac = std::move(mac), text = std::move(firmware_text), firmware_number](CdcUiPort& ui) {
        ui.update_firmware_info(mac, device_info_update_done(std::nullopt, text));
        ui.update_firmware_info(mac, device_info_set_version(firmware_number, text));
        ui.show_firmware_done(mac);
    });
}

void UiCdcResults::alias_read(std::string mac, std::string alias) {
    post_([db = db_, mac = std::move(mac), alias = std::move(alias)](CdcUiPort&) {
        if (alias.empty()) return;
        send_or_log("UpdateAlias (sync)", db, db::cmd::UpdateAlias{mac, alias});
    });
}

void UiCdcResults::time_sync(std::string mac, bool success) { shared_.time_sync(std::move(mac), success); }

void UiCdcResults::post_wifi_status(std::string mac, std::optional<UsbWifiStatus> status, bool clears_loading) {
    post_([mac = std::move(mac), status = std::move(status), clears_loading](CdcUiPort& ui) {
        if (mac != ui.wifi_form_key()) return;
        if (status) {
            ui.set_wifi_status_source(1);
            ui.set_wifi_net_connected(status->connected);
            ui.set_wifi_ssid(status->ssid);
        }
        if (clears_loading) ui.set_wifi_loading(false);
    });
}

void UiCdcResults::wifi_status(std::string mac, std::optional<UsbWifiStatus> status) {
    post_wifi_status(std::move(mac), std::move(status), true);
}

void UiCdcResults::wifi_status_after_save(std::string mac, std::optional<UsbWifiStatus> status) {
    post_wifi_status(std::move(mac), std::move(status), false);
}

void UiCdcResults::networks(std::string mac, std::vector<std::string> ssids) {
    post_([mac = std::move(mac), ssids = std::move(ssids)](CdcUiPort& ui) {
        if (mac == ui.wifi_form_key()) ui.set_wifi_networks(ssids);
    });
}

void UiCdcResults::wifi_data_invalid() {
    post_([](CdcUiPort& ui) { ui.show_wifi_result(kInvalidWifiStatus); });
}

void UiCdcResults::alias_result(std::string mac, std::string alias, bool success) {
    post_([mac = std::move(mac), alias = std::move(alias), success](CdcUiPort& ui) {
        if (success) ui.alias_confirmed(mac, alias);
        ui.set_alias_text(success ? "OK_ALIAS" : "ERR_ALIAS");
        ui.increment_alias_popup_tick();
    });
}

void UiCdcResults::wifi_reset_result(bool success) {
    post_([success](CdcUiPort& ui) { ui.show_wifi_result(success ? "OK_WIFI_RESET" : "ERR_WIFI_RESET"); });
}

void UiCdcResults::erase_result(bool success) { shared_.erase_result(success); }

void UiCdcResults::fetched_count(std::size_t count) { shared_.fetched_count(count); }

bool UiCdcResults::events(std::string mac, std::vector<FetchedEvent> rows) {
    return post_([mac = std::move(mac), rows = std::move(rows)](CdcUiPort& ui) mutable {
        if (ui.set_downloaded_events(std::move(rows))) ui.events_downloaded(mac);
    });
}

void UiCdcResults::fetch_failed() { shared_.fetch_failed(); }

void UiCdcResults::ota_started(std::string mac) {
    post_([mac = std::move(mac)](CdcUiPort& ui) { ui.update_firmware_info(mac, device_info_ota_started()); });
}

void UiCdcResults::ota_percent(std::string mac, int percent) {
    post_([mac = std::move(mac), percent](CdcUiPort& ui) {
        ui.update_firmware_info(mac, device_info_set_ota_percent(percent));
    });
}

void UiCdcResults::ota_written(std::string mac) {
    post_([mac = std::move(mac)](CdcUiPort& ui) { ui.update_firmware_info(mac, device_info_ota_finished()); });
}

void UiCdcResults::ota_failed(std::string mac, std::string error) {
    post_([mac = std::move(mac), error = std::move(error)](CdcUiPort& ui) {
        ui.update_firmware_info(mac, device_info_ota_failed(error));
        ui.show_firmware_failed(mac);
    });
}

void UiCdcResults::reboot_percent(std::string mac, int percent) {
    post_([mac = std::move(mac), percent](CdcUiPort& ui) {
        ui.update_firmware_info(mac, device_info_set_reboot_percent(percent));
    });
}

void UiCdcResults::reboot_done(std::string mac, std::optional<std::uint32_t> version) {
    post_([mac = std::move(mac), version](CdcUiPort& ui) {
        ui.update_firmware_info(mac, device_info_update_done(version, ui.unknown_version_text()));
        ui.show_firmware_done(mac);
    });
}

void UiCdcResults::last_registers(std::string mac, RecorderRegisters registers) {
    shared_.last_registers(std::move(mac), registers);
}

}  // namespace quorv::usb
