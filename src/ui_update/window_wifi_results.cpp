#include "ui_update/window_wifi_results.h"

#include "common/log.h"
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "db/consistency.h"
#include "records/recorder_naming.h"
#include "ui_update/recorder_rows.h"
#include "ui_update/window_link.h"

#include <set>

namespace quorv {
namespace {

constexpr int kWifiConnection = 3;
constexpr int kStatusReadOverNetwork = 2;

// The log line of a download's inconsistent rows, from the counts of classes 1 to 4.
std::string inconsistent_events_line(const int (&counts)[4]) {
    const int sum = counts[0] + counts[1] + counts[2] + counts[3];
    if (sum == 0) return "Events: found 0 inconsistent";
    return "Events: found " + std::to_string(sum) + " inconsistent (K512 wrong type: " + std::to_string(counts[0]) +
           ", K513 wrong type: " + std::to_string(counts[1]) + ", no type: " + std::to_string(counts[2]) +
           ", no tag: " + std::to_string(counts[3]) + ")";
}

// Classifies the rows by the model of the recorder's row (0 without one) and logs the counts.
void log_inconsistent_events(AppWindow& window, const std::string& mac, const std::vector<FetchedEvent>& rows) {
    const UiDeviceRow* row = find_row(window.global<UiDevices>(), mac);
    const int model = row ? row->model_number : 0;
    int counts[4] = {0, 0, 0, 0};
    for (const FetchedEvent& event : rows) {
        const auto kind =
            static_cast<int>(db::classify_event(model, event.event_type, event.event_marker, event.token));
        if (kind >= 1 && kind <= 4) ++counts[kind - 1];
    }
    log::info(inconsistent_events_line(counts));
}

class UiWifiResults final : public wifi::WifiResults {
public:
    UiWifiResults(PostToUi post, Sender<update::UpdateCommand> update)
        : post_(std::move(post)), update_(std::move(update)) {}

    // The first time discovery finds the recorder its update flags are cleared and its firmware checked.
    void device_found(const wifi::FoundRecorder& recorder, std::shared_ptr<wifi::FirmwareCheckMacs> checked) override {
        post_([recorder, checked = std::move(checked), update = update_](AppWindow& w) {
            window_link::new_recorder(w, recorder.mac, recorder.model, kWifiConnection);
            w.global<UiDevices>().set_wifi_device_code(recorder.model);
            window_link::firmware_stage(w, recorder.mac,
                                        device_info_set_version(recorder.sw_version, recorder.firmware_text));
            if (checked->insert(recorder.mac)) {
                window_link::firmware_stage(w, recorder.mac, device_info_clear_flags());
                static_cast<void>(
                    update.send(update::command::CheckFirmware{recorder.mac, recorder.model, recorder.sw_version}));
            }
        });
    }

    // Marks the rows of the recorders found reachable (a new sequence number for those that were
    // not) and the others unreachable.
    void discovery_done(std::vector<std::string> macs) override {
        post_([found = std::set<std::string>(macs.begin(), macs.end())](AppWindow& w) {
            const auto rows = w.global<UiDevices>().get_connected_devices().rows();
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const bool reachable = found.contains(rows[i].mac);
                if (reachable == rows[i].wifi_reachable) continue;
                window_link::set_row_link_flag(w, i, &UiDeviceRow::wifi_reachable, reachable,
                                               reachable ? std::optional<int>(next_sequence_number()) : std::nullopt);
            }
            refresh_device_summary(w.globals());
            refresh_device_list(w);
        });
    }

    void events_count(std::size_t count) override {
        post_([count](AppWindow& w) { window_link::fetched_count(w, count); });
    }

    void events(std::string mac, std::vector<FetchedEvent> rows) override {
        post_([mac = std::move(mac), rows = std::move(rows)](AppWindow& w) mutable {
            log_inconsistent_events(w, mac, rows);
            window_link::events_downloaded(w, mac, std::move(rows));
        });
    }

    void fetch_failed() override { post_(window_link::fetch_failed); }

    void wifi_status(std::string mac, std::string ssid, bool connected) override {
        post_([mac = std::move(mac), ssid = std::move(ssid), connected](AppWindow& w) {
            if (!window_link::is_wifi_form_recorder(w, mac)) return;
            window_link::show_wifi_status(w, kStatusReadOverNetwork, connected, ssid);
            window_link::end_wifi_loading(w);
        });
    }

    void wifi_status_failed(std::string mac) override {
        post_([mac = std::move(mac)](AppWindow& w) {
            if (window_link::is_wifi_form_recorder(w, mac)) window_link::end_wifi_loading(w);
        });
    }

    void networks(std::string mac, std::vector<std::string> ssids) override {
        post_([mac = std::move(mac), ssids = std::move(ssids)](AppWindow& w) { window_link::networks(w, mac, ssids); });
    }

    void time_sync(std::string mac, bool success) override {
        post_([mac = std::move(mac), success](AppWindow& w) { window_link::time_sync(w, mac, success); });
    }

    void alias_result(std::string mac, std::string alias, bool success, std::int32_t save) override {
        post_([mac = std::move(mac), alias = std::move(alias), success, save](AppWindow& w) {
            window_link::alias_result(w, mac, alias, success, save);
        });
    }

    void ota_started(std::string mac) override { post_stage(std::move(mac), device_info_ota_started()); }

    void ota_write_progress(std::string mac, int percent) override {
        post_stage(std::move(mac), device_info_set_ota_percent(percent));
    }

    void ota_written(std::string mac) override { post_stage(std::move(mac), device_info_ota_finished()); }

    void ota_reboot_progress(std::string mac, int percent) override {
        post_stage(std::move(mac), device_info_set_reboot_percent(percent));
    }

    void ota_done(std::string mac, std::optional<std::uint32_t> version) override {
        post_([mac = std::move(mac), version](AppWindow& w) { window_link::firmware_done(w, mac, version); });
    }

    void ota_failed(std::string mac, std::string error) override {
        post_([mac = std::move(mac), error = std::move(error)](AppWindow& w) {
            window_link::firmware_failed(w, mac, error);
        });
    }

private:
    void post_stage(std::string mac, DeviceInfoUpdate update) {
        post_([mac = std::move(mac), update = std::move(update)](AppWindow& w) {
            window_link::firmware_stage(w, mac, update);
        });
    }

    PostToUi post_;
    Sender<update::UpdateCommand> update_;
};

}  // namespace

std::shared_ptr<wifi::WifiResults> window_wifi_results(PostToUi post, Sender<update::UpdateCommand> update) {
    return std::make_shared<UiWifiResults>(std::move(post), std::move(update));
}

}  // namespace quorv
