#include "ui_update/window_hid_results.h"

#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "ui_update/window_link.h"

namespace quorv {
namespace {

class UiHidResults final : public usb::HidResults {
public:
    explicit UiHidResults(PostToUi post) : post_(std::move(post)) {}

    void placeholder_rows(std::vector<std::string> keys) override {
        post_([keys = std::move(keys)](AppWindow& w) {
            w.global<UiDevices>().set_usb_devices(window_link::placeholder_rows(keys, 1));
        });
    }

    void presence(std::vector<std::string> present, std::vector<std::string> lost) override {
        post_([present = std::move(present), lost = std::move(lost)](AppWindow& w) {
            window_link::usb_presence(w, present, lost);
        });
    }

    void new_recorder(usb::HidRecorderInfo recorder) override {
        post_([recorder = std::move(recorder)](AppWindow& w) {
            window_link::new_recorder(w, recorder.mac, recorder.model, recorder.connection);
            if (recorder.firmware >= 0)
                window_link::version_read(w, recorder.mac, recorder.firmware, recorder.firmware_text);
        });
    }

    void time_sync(std::string mac, bool success) override {
        post_([mac = std::move(mac), success](AppWindow& w) { window_link::time_sync(w, mac, success); });
    }

    void erase_result(bool success) override {
        post_([success](AppWindow& w) { window_link::erase_result(w, success); });
    }

    void fetched_count(std::size_t count) override {
        post_([count](AppWindow& w) { window_link::fetched_count(w, count); });
    }

    void events(std::string mac, std::vector<FetchedEvent> rows) override {
        post_([mac = std::move(mac), rows = std::move(rows)](AppWindow& w) mutable {
            window_link::events_downloaded(w, mac, std::move(rows));
        });
    }

    void fetch_failed() override { post_(window_link::fetch_failed); }

    void last_registers(std::string mac, usb::RecorderRegisters registers) override {
        auto tag = usb::presented_card(registers);
        if (!tag) return;
        post_(
            [mac = std::move(mac), tag = std::move(*tag)](AppWindow& w) { window_link::card_presented(w, mac, tag); });
    }

private:
    PostToUi post_;
};

}  // namespace

std::shared_ptr<usb::HidResults> window_hid_results(PostToUi post) {
    return std::make_shared<UiHidResults>(std::move(post));
}

}  // namespace quorv
