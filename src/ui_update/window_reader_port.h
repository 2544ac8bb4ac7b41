#pragma once

#include "keyboard_rfid/reader_ui_port.h"
#include "ui_update/window_db_sink.h"

namespace quorv {

class AppWindow;

// The keyboard reader's results applied to the main window and its globals (UI thread).
class WindowReaderPort final : public keyboard_rfid::ReaderUiPort {
public:
    explicit WindowReaderPort(AppWindow& window) : window_(window) {}

    void set_reader_rows(std::vector<UiReaderRow> rows) override;
    bool is_new_tag(const std::string& tag) override;
    void show_new_tag(const std::string& tag) override;
    void request_consent(std::function<void(bool)> answer) override;

private:
    AppWindow& window_;
};

// Runs each closure on the UI thread against the window's reader port.
keyboard_rfid::PostToReaderPort post_to_reader_port(PostToUi post);

}  // namespace quorv
