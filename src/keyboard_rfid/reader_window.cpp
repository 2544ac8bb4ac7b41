#include "keyboard_rfid/reader_window.h"

namespace quorv::keyboard_rfid {

void ReaderWindow::set(std::shared_ptr<RawKeyboardSource> source) {
    std::lock_guard lock(mutex_);
    source_ = std::move(source);
}

void ReaderWindow::post_listen_mode(bool full) {
    std::shared_ptr<RawKeyboardSource> source;
    {
        std::lock_guard lock(mutex_);
        source = source_;
    }
    if (source) source->post(ListenModeMessage{full});
}

}  // namespace quorv::keyboard_rfid
