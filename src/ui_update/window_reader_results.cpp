/*
 * Passes the keyboard reader's results to the main window as posted closures that own their data.
 * The factory at the end hands the class out behind its interface.
 */
#include "ui_update/window_reader_results.h"

#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"

namespace quorv {
namespace {

class UiReaderResults final : public keyboard_rfid::ReaderResults {
public:
    explicit UiReaderResults(PostToUi post) : post_(std::move(post)) {}

    void reader_rows(std::vector<UiReaderRow> rows) override {
        // The new rows replace the earlier list as a whole, so an empty vector clears it.
        post_([rows = std::move(rows)](AppWindow& w) { w.global<UiDevices>().set_keyboard_reader_rows(rows); });
    }

    void card_read(std::string tag) override {
        // A keyboard reader has no recorder label to give, so the second argument is empty.
        post_([tag = std::move(tag)](AppWindow& w) { w.invoke_tag_read(to_qstring(tag), QString()); });
    }

    // The handler of UiKeyboardReader.reader_consent becomes `answer` (releasing the earlier one),
    // then config_open_tick goes up by one.
    bool consent_requested(std::function<void(bool)> answer) override {
        // The returned bool says whether the request was posted, not what was consented; that
        // comes later through `answer`.
        return post_([answer = std::move(answer)](AppWindow& w) mutable {
            auto& reader = w.global<UiKeyboardReader>();
            reader.on_reader_consent(std::move(answer));
            reader.set_config_open_tick(reader.get_config_open_tick() + 1);
        });
    }

private:
    PostToUi post_;
};

}  // namespace

std::shared_ptr<keyboard_rfid::ReaderResults> window_reader_results(PostToUi post) {
    return std::make_shared<UiReaderResults>(std::move(post));
}

}  // namespace quorv
