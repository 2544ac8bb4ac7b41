#include "ui_update/window_update_port.h"

#include "ui_update/firmware_info_update.h"
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "platform/message_box.h"

namespace quorv {
namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

void change_row(AppWindow& window, const std::string& mac, const DeviceRowChange& change) {
    update_firmware_info(window.globals(), mac, change);
}

}  // namespace

update::PostToUpdatePort post_to_update_port(PostToUi post) {
    return [post = std::move(post)](std::function<void(update::UpdateUiPort&)> closure) {
        post([closure = std::move(closure)](AppWindow& window) {
            WindowUpdatePort port(window);
            closure(port);
        });
    };
}

void WindowUpdatePort::check_started() {
    auto& u = window_.global<UiUpdate>();
    u.set_check_running(true);
    u.set_update_server_text({});
}

void WindowUpdatePort::check_failed(const std::string& text) {
    auto& u = window_.global<UiUpdate>();
    u.set_check_running(false);
    u.set_update_server_text(qt(text));
}

void WindowUpdatePort::check_result(bool newer, const std::string& version, const std::string& notes, std::int32_t size,
                                    bool dev_build) {
    auto& u = window_.global<UiUpdate>();
    u.set_check_running(false);
    u.set_update_available(newer);
    u.set_latest_version(qt(version));
    u.set_release_notes(qt(notes));
    u.set_update_size(size);
    u.set_release_available(true);
    u.set_dev_build_available(dev_build);
}

void WindowUpdatePort::download_started() {
    auto& u = window_.global<UiUpdate>();
    u.set_downloading(true);
    u.set_download_percent(0);
    u.set_download_done(false);
    u.set_update_error({});
}

void WindowUpdatePort::download_percent(int percent) { window_.global<UiUpdate>().set_download_percent(percent); }

void WindowUpdatePort::download_done() {
    auto& u = window_.global<UiUpdate>();
    u.set_downloading(false);
    u.set_download_done(true);
    u.set_download_percent(100);
    if (u.get_close_pending()) {
        u.set_close_pending(false);
        u.invoke_download_finished();
    }
}

// A download that did not finish also ends a pending install on closing.
void WindowUpdatePort::download_cancelled() {
    auto& u = window_.global<UiUpdate>();
    u.set_downloading(false);
    u.set_download_percent(0);
    u.set_close_pending(false);
}

void WindowUpdatePort::download_failed(const std::string& text) {
    auto& u = window_.global<UiUpdate>();
    u.set_downloading(false);
    u.set_update_error(qt(text));
    u.set_close_pending(false);
}

void WindowUpdatePort::download_reset() { download_cancelled(); }

void WindowUpdatePort::install_refused(const std::string& reason) {
    const auto& texts = window_.global<UiTexts>();
    platform::show_error_box(texts.get_popup_app_update_failed_title().toStdString(),
                             texts.get_lbl_app_update_failed_msg().toStdString() + ": " + reason);
}

void WindowUpdatePort::firmware_checking(const std::string& mac, int reported) {
    change_row(window_, mac, [reported](UiDeviceRow& row) {
        row.aux_flag_b = true;
        row.status_text.clear();
        row.firmware_number = reported;
    });
}

void WindowUpdatePort::manifest_unavailable(const std::string& mac) {
    change_row(window_, mac, [](UiDeviceRow& row) {
        row.aux_flag_b = false;
        row.status_text = "Nie udalo sie pobrac manifestu";
    });
}

void WindowUpdatePort::no_firmware_section(const std::string& mac) { firmware_current(mac); }

void WindowUpdatePort::no_firmware_for_model(const std::string& mac) {
    change_row(window_, mac, [](UiDeviceRow& row) {
        row.aux_flag_b = false;
        row.status_text = "Brak firmware dla tego modelu";
    });
}

void WindowUpdatePort::firmware_available(const std::string& mac, int number, const std::string& notes, std::int32_t size) {
    change_row(window_, mac, [number, notes, size](UiDeviceRow& row) {
        row.aux_flag_b = false;
        row.update_available = true;
        row.aux_number_c = number;
        row.available_firmware = "1.0." + std::to_string(number);
        row.aux_text = notes;
        row.aux_number_b = size;
    });
}

void WindowUpdatePort::firmware_current(const std::string& mac) {
    change_row(window_, mac, [](UiDeviceRow& row) {
        row.aux_flag_b = false;
        row.update_available = false;
    });
}

void WindowUpdatePort::firmware_download_started(const std::string& mac, const std::string& version_text, int number) {
    change_row(window_, mac, [version_text, number](UiDeviceRow& row) {
        reset_firmware_stages(row);
        row.downloading = true;
        row.aux_number_c = number;
        row.available_firmware = version_text;
    });
    auto& firmware = window_.global<UiFirmware>();
    if (firmware.get_firmware_device_key() == qt(mac)) firmware.set_firmware_version(qt(version_text));
}

void WindowUpdatePort::firmware_download_percent(const std::string& mac, int percent) {
    change_row(window_, mac, [percent](UiDeviceRow& row) { row.download_percent = percent; });
}

void WindowUpdatePort::firmware_download_failed(const std::string& mac, const std::string& text) {
    change_row(window_, mac, [text](UiDeviceRow& row) {
        row.downloading = false;
        row.status_text = text;
    });
    window_.invoke_show_firmware_failed(qt(mac));
}

void WindowUpdatePort::firmware_handed_over(const std::string& mac) {
    change_row(window_, mac, [](UiDeviceRow& row) {
        row.downloading = false;
        row.download_percent = 100;
    });
}

void WindowUpdatePort::firmware_missing(const std::string& mac) { window_.invoke_show_firmware_failed(qt(mac)); }

}  // namespace quorv
