/*
 * Turns the HID thread's results into closures that change the main window later, on the UI
 * thread. Each method moves its arguments into the closure, since the method has returned by the
 * time a queued closure runs. Window state is read inside the closures, where it is current and on
 * the right thread. Most of the actual changes are left to window_link.
 */
#include "ui_update/window_hid_results.h"

#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"
#include "records/recorder_naming.h"
#include "ui_update/recorder_rows.h"
#include "ui_update/window_link.h"

#include <algorithm>

namespace quorv {
namespace {

// A linear search, run up to twice for each row in presence; the comparison is exact, so the keys
// must be spelled alike.
bool holds(const std::vector<std::string>& list, const std::string& mac) {
    return std::find(list.begin(), list.end(), mac) != list.end();
}

class UiHidResults final : public usb::HidResults {
public:
    explicit UiHidResults(PostToUi post) : post_(std::move(post)) {}

    void placeholder_rows(std::vector<std::string> keys) override {
        post_([keys = std::move(keys)](AppWindow& w) {
            // The placeholders replace the whole list, so an empty `keys` clears it. The 1 is the
            // connection value given to each row.
            w.global<UiDevices>().set_usb_devices(window_link::placeholder_rows(keys, 1));
        });
    }

    // Marks the rows of the present recorders attached (a new sequence number for those that were
    // not) and of the lost ones detached, then sorts the list.
    void presence(std::vector<std::string> present, std::vector<std::string> lost) override {
        // With A attached, B detached and C attached, present {A, B} and lost {C} leave A as it
        // is, attach B under a new sequence number and detach C. A row in neither list keeps its
        // state.
        post_([present = std::move(present), lost = std::move(lost)](AppWindow& w) {
            const auto rows = w.global<UiDevices>().get_connected_devices().rows();
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // `present` is tested first, so a recorder named in both lists counts as present.
                if (holds(present, rows[i].mac)) {
                    if (!rows[i].usb_attached)
                        window_link::set_row_link_flag(w, i, &UiDeviceRow::usb_attached, true, next_sequence_number());
                } else if (holds(lost, rows[i].mac) && rows[i].usb_attached) {
                    // std::nullopt leaves the row's earlier connection order in place.
                    window_link::set_row_link_flag(w, i, &UiDeviceRow::usb_attached, false, std::nullopt);
                }
            }
            // The sort waits until the loop is over, because `i` must name the same row in `rows`
            // and in the model.
            refresh_device_list(w);
        });
    }

    void new_recorder(usb::HidRecorderInfo recorder) override {
        post_([recorder = std::move(recorder)](AppWindow& w) {
            window_link::new_recorder(w, recorder.mac, recorder.model, recorder.connection);
            // A negative firmware number means there is no version to write, so the row's version
            // and update flags are left alone; 0 counts as a version.
            if (recorder.firmware >= 0)
                window_link::version_read(w, recorder.mac, recorder.firmware, recorder.firmware_text);
        });
    }

    void time_sync(std::string mac, bool success) override {
        post_([mac = std::move(mac), success](AppWindow& w) { window_link::time_sync(w, mac, success); });
    }

    void erase_result(bool success) override {
        post_([success](AppWindow& w) { w.invoke_show_device_clear(success ? "OK_ERASE_FLASH" : "ERR_ERASE_FLASH"); });
    }

    void fetched_count(std::size_t count) override {
        post_([count](AppWindow& w) { window_link::fetched_count(w, count); });
    }

    bool events(std::string mac, std::vector<FetchedEvent> rows) override {
        // `mutable` lets the closure move the rows out of its own capture; a const capture would
        // be copied instead. The closure can therefore deliver its rows only once.
        return post_([mac = std::move(mac), rows = std::move(rows)](AppWindow& w) mutable {
            window_link::events_downloaded(w, mac, std::move(rows));
        });
    }

    void fetch_failed() override { post_(window_link::fetch_failed); }

    // A known tag is selected, a new one opens the new tag popup.
    void last_registers(std::string mac, usb::RecorderRegisters registers) override {
        std::string tag = usb::card_number_text(registers);
        // A text of ten zeros ends here, before anything is posted, so the window hears nothing of
        // it.
        if (tag == "0000000000") return;
        post_([mac = std::move(mac), tag = std::move(tag)](AppWindow& w) {
            w.invoke_tag_read(to_qstring(tag), to_qstring(device_label(w.global<UiDevices>(), mac)));
        });
    }

private:
    PostToUi post_;
};

}  // namespace

std::shared_ptr<usb::HidResults> window_hid_results(PostToUi post) {
    return std::make_shared<UiHidResults>(std::move(post));
}

}  // namespace quorv
