/*
 * Applies the keyboard reader's requests to the main window, and wraps a PostToUi so that closures
 * written for a ReaderUiPort can be posted through it.
 */
#include "ui_update/window_reader_port.h"

#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "ui_update/known_tag.h"

namespace quorv {

void WindowReaderPort::set_reader_rows(std::vector<UiReaderRow> rows) {
    window_.global<UiDevices>().set_keyboard_reader_rows(std::move(rows));
}

bool WindowReaderPort::is_new_tag(const std::string& tag) { return quorv::is_new_tag(window_.globals(), tag); }

void WindowReaderPort::show_new_tag(const std::string& tag) {
    window_.invoke_show_new_tag(QString::fromStdString(tag), QString());
}

void WindowReaderPort::request_consent(std::function<void(bool)> answer) {
    auto& reader = window_.global<UiKeyboardReader>();
    // The handler is set before the tick changes, so whatever reacts to the tick finds the new
    // one.
    reader.on_reader_consent(std::move(answer));
    reader.set_config_open_tick(reader.get_config_open_tick() + 1);
}

keyboard_rfid::PostToReaderPort post_to_reader_port(PostToUi post) {
    return [post = std::move(post)](std::function<void(keyboard_rfid::ReaderUiPort&)> closure) {
        return post([closure = std::move(closure)](AppWindow& window) {
            // The port lives only while this closure runs; `closure` must not keep a reference to
            // it.
            WindowReaderPort port(window);
            closure(port);
        });
    };
}

}  // namespace quorv
