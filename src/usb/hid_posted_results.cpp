#include "usb/hid_posted_results.h"

#include <algorithm>

namespace quorv::usb {
namespace {

bool holds(const std::vector<std::string>& list, const std::string& mac) {
    return std::find(list.begin(), list.end(), mac) != list.end();
}

}  // namespace

void UiHidResults::placeholder_rows(std::vector<std::string> keys) {
    post_([keys = std::move(keys)](HidUiPort& ui) {
        std::vector<UsbPlaceholderRow> rows;
        rows.reserve(keys.size());
        for (const auto& key : keys) rows.push_back({key, 1});
        ui.set_usb_devices(std::move(rows));
    });
}

void UiHidResults::presence(std::vector<std::string> present, std::vector<std::string> lost) {
    post_([present = std::move(present), lost = std::move(lost)](HidUiPort& ui) {
        const auto rows = ui.connected_devices();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (holds(present, rows[i].mac)) {
                if (!rows[i].usb_connected) ui.set_row_usb_connected(i, true, ui.next_sequence_number());
            } else if (holds(lost, rows[i].mac) && rows[i].usb_connected) {
                ui.set_row_usb_connected(i, false, std::nullopt);
            }
        }
        ui.refresh_device_list();
    });
}

void UiHidResults::new_recorder(HidRecorderInfo recorder) {
    post_([recorder = std::move(recorder)](HidUiPort& ui) {
        ui.insert_mac(recorder.mac, recorder.model, recorder.connection);
        if (recorder.firmware < 0) return;
        ui.update_firmware_info(recorder.mac, device_info_set_version(recorder.firmware, recorder.firmware_text));
        ui.update_firmware_info(recorder.mac, device_info_clear_flags());
    });
}

void UiHidResults::time_sync(std::string mac, bool success) {
    post_([mac = std::move(mac), success](HidUiPort& ui) {
        ui.show_time_sync(success ? "OK_TIME_SYNC" : "ERR_TIME_SYNC", ui.device_label(mac));
    });
}

void UiHidResults::erase_result(bool success) {
    post_([success](HidUiPort& ui) { ui.show_device_clear(success ? "OK_ERASE_FLASH" : "ERR_ERASE_FLASH"); });
}

void UiHidResults::fetched_count(std::size_t count) {
    post_([count](HidUiPort& ui) { ui.set_fetched_events_count(count); });
}

void UiHidResults::events(std::string mac, std::vector<FetchedEvent> rows) {
    post_([mac = std::move(mac), rows = std::move(rows)](HidUiPort& ui) mutable {
        if (ui.set_downloaded_events(std::move(rows))) ui.events_downloaded(mac);
    });
}

void UiHidResults::fetch_failed() {
    post_([](HidUiPort& ui) { ui.show_fetch_failed(); });
}

void UiHidResults::last_registers(std::string mac, RecorderRegisters registers) {
    std::string tag = card_number_text(registers);
    if (tag == "0000000000") return;
    post_([mac = std::move(mac), tag = std::move(tag)](HidUiPort& ui) {
        if (ui.select_known_tag(tag)) return;
        ui.show_new_tag(tag, ui.device_label(mac));
    });
}

}  // namespace quorv::usb
