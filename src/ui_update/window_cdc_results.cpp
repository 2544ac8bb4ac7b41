/*
 * Turns the results of the CDC thread into closures that own their data and run on the UI thread,
 * where window_link or a callback of the window applies them. What the USB links share goes to an
 * inner HID results object, built on a copy of the same poster. Firmware progress takes one path:
 * the update is made on the calling thread and post_stage carries it over. An alias goes the other
 * way as well, since its closure sends a command to the database.
 */
#include "ui_update/window_cdc_results.h"

#include "common/send_or_log.h"
#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"
#include "ui_update/window_hid_results.h"
#include "ui_update/window_link.h"

namespace quorv {
namespace {

constexpr int kStatusReadOverUsb = 1;

class UiCdcResults final : public usb::CdcResults {
public:
    // post_ is declared before usb_, so it takes its copy before the parameter is moved into the
    // HID results. With the two members swapped, post_ would copy a poster already moved from.
    UiCdcResults(PostToUi post, Sender<db::DbCommand> db)
        : post_(post), usb_(window_hid_results(std::move(post))), db_(std::move(db)) {}

    void placeholder_rows(std::vector<std::string> ports) override {
        post_([ports = std::move(ports)](AppWindow& w) {
            w.global<UiDevices>().set_wifi_devices(window_link::placeholder_rows(ports, 2));
        });
    }

    void presence(std::vector<std::string> present, std::vector<std::string> lost) override {
        usb_->presence(std::move(present), std::move(lost));
    }

    void new_recorder(std::string mac, int model_number, int connection) override {
        post_([mac = std::move(mac), model_number, connection](AppWindow& w) {
            window_link::new_recorder(w, mac, model_number, connection);
        });
    }

    void version(std::string mac, int firmware_number, std::string firmware_text) override {
        // A negative number is dropped before anything is posted, so the version shown until now
        // stays; 0 passes.
        if (firmware_number < 0) return;
        post_([mac = std::move(mac), firmware_number, text = std::move(firmware_text)](AppWindow& w) {
            window_link::version_read(w, mac, firmware_number, text);
        });
    }

    void restart_detected(std::string mac, std::string firmware_text, int firmware_number) override {
        // Both stages and the callback run in one closure, so no other posted result comes between
        // them. The update is first marked done with the version's text, then the number is set,
        // and the callback comes last so that it finds both in place.
        post_([mac = std::move(mac), text = std::move(firmware_text), firmware_number](AppWindow& w) {
            window_link::firmware_stage(w, mac, device_info_update_done(std::nullopt, text));
            window_link::firmware_stage(w, mac, device_info_set_version(firmware_number, text));
            w.invoke_show_firmware_done(to_qstring(mac));
        });
    }

    // Sent from the UI thread, after the recorder's InsertMac.
    void alias_read(std::string mac, std::string alias) override {
        // The sender is copied into the closure, as the member is needed for the next recorder. An
        // empty alias ends here without a command, so it does not replace a stored one.
        post_([db = db_, mac = std::move(mac), alias = std::move(alias)](AppWindow&) {
            if (alias.empty()) return;
            send_or_log("UpdateAlias (sync)", db, db::cmd::UpdateAlias{mac, alias});
        });
    }

    void time_sync(std::string mac, bool success) override { usb_->time_sync(std::move(mac), success); }

    void wifi_status(std::string mac, std::optional<usb::UsbWifiStatus> status) override {
        post_wifi_status(std::move(mac), std::move(status), true);
    }

    // Differs from wifi_status in one point: the loading state is left as it is, so whoever
    // started it has to end it.
    void wifi_status_after_save(std::string mac, std::optional<usb::UsbWifiStatus> status) override {
        post_wifi_status(std::move(mac), std::move(status), false);
    }

    void networks(std::string mac, std::vector<std::string> ssids) override {
        post_([mac = std::move(mac), ssids = std::move(ssids)](AppWindow& w) { window_link::networks(w, mac, ssids); });
    }

    void wifi_data_invalid() override {
        post_([](AppWindow& w) { w.invoke_show_wifi_result(usb::kInvalidWifiStatus); });
    }

    void alias_result(std::string mac, std::string alias, bool success, std::int32_t save) override {
        post_([mac = std::move(mac), alias = std::move(alias), success, save](AppWindow& w) {
            window_link::alias_result(w, mac, alias, success, save);
        });
    }

    void wifi_reset_result(bool success) override {
        post_([success](AppWindow& w) { w.invoke_show_wifi_result(success ? "OK_WIFI_RESET" : "ERR_WIFI_RESET"); });
    }

    void erase_result(bool success) override { usb_->erase_result(success); }

    void fetched_count(std::size_t count) override { usb_->fetched_count(count); }

    bool events(std::string mac, std::vector<FetchedEvent> rows) override {
        // The closure is mutable so that the rows can be moved on to the window instead of copied.
        // The poster's answer is returned, which tells the caller whether the events were taken
        // over.
        return post_([mac = std::move(mac), rows = std::move(rows)](AppWindow& w) mutable {
            window_link::events_downloaded(w, mac, std::move(rows));
        });
    }

    void fetch_failed() override { usb_->fetch_failed(); }

    void ota_started(std::string mac) override { post_stage(std::move(mac), device_info_ota_started()); }

    void ota_percent(std::string mac, int percent) override {
        post_stage(std::move(mac), device_info_set_ota_percent(percent));
    }

    void ota_written(std::string mac) override { post_stage(std::move(mac), device_info_ota_finished()); }

    void ota_failed(std::string mac, std::string error) override {
        post_([mac = std::move(mac), error = std::move(error)](AppWindow& w) {
            window_link::firmware_failed(w, mac, error);
        });
    }

    void reboot_percent(std::string mac, int percent) override {
        post_stage(std::move(mac), device_info_set_reboot_percent(percent));
    }

    void reboot_done(std::string mac, std::optional<std::uint32_t> version) override {
        post_([mac = std::move(mac), version](AppWindow& w) { window_link::firmware_done(w, mac, version); });
    }

    void last_registers(std::string mac, usb::RecorderRegisters registers) override {
        usb_->last_registers(std::move(mac), registers);
    }

private:
    void post_stage(std::string mac, DeviceInfoUpdate update) {
        post_([mac = std::move(mac), update = std::move(update)](AppWindow& w) {
            window_link::firmware_stage(w, mac, update);
        });
    }

    // The form's recorder is checked when the closure runs, so a status that arrives after the
    // form moved to another recorder changes neither the fields nor the loading. A missing status
    // leaves the fields alone but still ends the loading if `ends_loading` is set: nullopt with
    // true only stops the loading, nullopt with false does nothing.
    void post_wifi_status(std::string mac, std::optional<usb::UsbWifiStatus> status, bool ends_loading) {
        post_([mac = std::move(mac), status = std::move(status), ends_loading](AppWindow& w) {
            if (!window_link::is_wifi_form_recorder(w, mac)) return;
            if (status) window_link::show_wifi_status(w, kStatusReadOverUsb, status->connected, status->ssid);
            if (ends_loading) window_link::end_wifi_loading(w);
        });
    }

    PostToUi post_;
    std::shared_ptr<usb::HidResults> usb_;  // what the USB links share is done as for the HID link
    Sender<db::DbCommand> db_;
};

}  // namespace

std::shared_ptr<usb::CdcResults> window_cdc_results(PostToUi post, Sender<db::DbCommand> db) {
    return std::make_shared<UiCdcResults>(std::move(post), std::move(db));
}

}  // namespace quorv
