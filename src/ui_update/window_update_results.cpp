#include "ui_update/window_update_results.h"

#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"
#include "platform/message_box.h"
#include "ui_update/firmware_info_update.h"

namespace quorv {
namespace {

void change_row(AppWindow& window, const std::string& mac, const DeviceRowChange& change) {
    update_firmware_info(window.globals(), mac, change);
}

// The failed popup of the update shown says whether the update server failed.
void show_firmware_failed(AppWindow& window, const std::string& mac, bool at_server) {
    auto& firmware = window.global<UiFirmware>();
    if (firmware.get_firmware_device_key() == to_qstring(mac)) firmware.set_firmware_failed_at_server(at_server);
    window.invoke_show_firmware_failed(to_qstring(mac));
}

// A download that did not finish also ends a pending install on closing.
void end_download(AppWindow& window) {
    auto& u = window.global<UiUpdate>();
    u.set_downloading(false);
    u.set_download_percent(0);
    u.set_close_pending(false);
}

class UiUpdateResults final : public update::UpdateResults {
public:
    explicit UiUpdateResults(PostToUi post) : post_(std::move(post)) {}

    void check_started() override {
        post_([](AppWindow& w) {
            auto& u = w.global<UiUpdate>();
            u.set_check_running(true);
            u.set_update_server_text({});
        });
    }

    void check_failed(std::string text) override {
        post_([text = std::move(text)](AppWindow& w) {
            auto& u = w.global<UiUpdate>();
            u.set_check_running(false);
            u.set_update_server_text(to_qstring(text));
        });
    }

    void check_result(bool newer, std::string version, std::string notes, std::int32_t size, bool dev_build) override {
        post_([newer, version = std::move(version), notes = std::move(notes), size, dev_build](AppWindow& w) {
            auto& u = w.global<UiUpdate>();
            u.set_check_running(false);
            u.set_update_available(newer);
            u.set_latest_version(to_qstring(version));
            u.set_release_notes(to_qstring(notes));
            u.set_update_size(size);
            u.set_release_available(true);
            u.set_dev_build_available(dev_build);
        });
    }

    void download_started() override {
        post_([](AppWindow& w) {
            auto& u = w.global<UiUpdate>();
            u.set_downloading(true);
            u.set_download_percent(0);
            u.set_download_done(false);
            u.set_update_error({});
        });
    }

    void download_percent(int percent) override {
        post_([percent](AppWindow& w) { w.global<UiUpdate>().set_download_percent(percent); });
    }

    void download_done() override {
        post_([](AppWindow& w) {
            auto& u = w.global<UiUpdate>();
            u.set_downloading(false);
            u.set_download_done(true);
            u.set_download_percent(100);
            if (u.get_close_pending()) {
                u.set_close_pending(false);
                u.invoke_download_finished();
            }
        });
    }

    void download_cancelled() override { post_(end_download); }

    void download_failed(std::string text) override {
        post_([text = std::move(text)](AppWindow& w) {
            auto& u = w.global<UiUpdate>();
            u.set_downloading(false);
            u.set_update_error(to_qstring(text));
            u.set_close_pending(false);
        });
    }

    void download_reset() override { post_(end_download); }

    void install_refused(std::string reason) override {
        post_([reason = std::move(reason)](AppWindow& w) {
            const auto& texts = w.global<UiTexts>();
            platform::show_error_box(texts.get_popup_app_update_failed_title().toStdString(),
                                     texts.get_lbl_app_update_failed_msg().toStdString() + ": " + reason);
        });
    }

    void firmware_checking(std::string mac, int reported) override {
        post_([mac = std::move(mac), reported](AppWindow& w) {
            change_row(w, mac, [reported](UiDeviceRow& row) {
                row.aux_flag_b = true;
                row.firmware_check_failed = false;
                row.status_text.clear();
                row.firmware_number = reported;
            });
        });
    }

    void manifest_unavailable(std::string mac) override {
        post_([mac = std::move(mac)](AppWindow& w) {
            change_row(w, mac, [](UiDeviceRow& row) {
                row.aux_flag_b = false;
                row.firmware_check_failed = true;
                row.status_text = "Nie udalo sie pobrac manifestu";
            });
        });
    }

    void no_firmware_section(std::string mac) override { firmware_current(std::move(mac)); }

    void no_firmware_for_model(std::string mac) override {
        post_([mac = std::move(mac)](AppWindow& w) {
            change_row(w, mac, [](UiDeviceRow& row) {
                row.aux_flag_b = false;
                row.status_text = "Brak firmware dla tego modelu";
            });
        });
    }

    void firmware_available(std::string mac, int number, std::string notes, std::int32_t size) override {
        post_([mac = std::move(mac), number, notes = std::move(notes), size](AppWindow& w) {
            change_row(w, mac, [number, notes, size](UiDeviceRow& row) {
                row.aux_flag_b = false;
                row.update_available = true;
                row.aux_number_c = number;
                row.available_firmware = "1.0." + std::to_string(number);
                row.aux_text = notes;
                row.aux_number_b = size;
            });
        });
    }

    void firmware_current(std::string mac) override {
        post_([mac = std::move(mac)](AppWindow& w) {
            change_row(w, mac, [](UiDeviceRow& row) {
                row.aux_flag_b = false;
                row.update_available = false;
            });
        });
    }

    void firmware_download_started(std::string mac, std::string version_text, int number) override {
        post_([mac = std::move(mac), version_text = std::move(version_text), number](AppWindow& w) {
            change_row(w, mac, [version_text, number](UiDeviceRow& row) {
                reset_firmware_stages(row);
                row.firmware_check_failed = false;  // the manifest is held now
                row.downloading = true;
                row.aux_number_c = number;
                row.available_firmware = version_text;
            });
            auto& firmware = w.global<UiFirmware>();
            if (firmware.get_firmware_device_key() == to_qstring(mac))
                firmware.set_firmware_version(to_qstring(version_text));
        });
    }

    void firmware_download_percent(std::string mac, int percent) override {
        post_([mac = std::move(mac), percent](AppWindow& w) {
            change_row(w, mac, [percent](UiDeviceRow& row) { row.download_percent = percent; });
        });
    }

    void firmware_download_failed(std::string mac, std::string text) override {
        end_firmware_download(std::move(mac), std::move(text), true);
    }

    void firmware_handover_failed(std::string mac, std::string text) override {
        end_firmware_download(std::move(mac), std::move(text), false);
    }

    void firmware_handed_over(std::string mac) override {
        post_([mac = std::move(mac)](AppWindow& w) {
            change_row(w, mac, [](UiDeviceRow& row) {
                row.downloading = false;
                row.download_percent = 100;
            });
        });
    }

    void firmware_missing(std::string mac) override {
        post_([mac = std::move(mac)](AppWindow& w) { show_firmware_failed(w, mac, true); });
    }

private:
    void end_firmware_download(std::string mac, std::string text, bool at_server) {
        post_([mac = std::move(mac), text = std::move(text), at_server](AppWindow& w) {
            change_row(w, mac, [text](UiDeviceRow& row) {
                row.downloading = false;
                row.status_text = text;
            });
            show_firmware_failed(w, mac, at_server);
        });
    }

    PostToUi post_;
};

}  // namespace

std::shared_ptr<update::UpdateResults> window_update_results(PostToUi post) {
    return std::make_shared<UiUpdateResults>(std::move(post));
}

}  // namespace quorv
