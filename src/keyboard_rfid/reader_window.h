#pragma once

#include "platform/raw_keyboard_source.h"

#include <memory>
#include <mutex>

namespace quorv::keyboard_rfid {

// The listener's message loop once it runs: empty until then, so a mode message posted
// before does nothing.
class ReaderWindow {
public:
    void set(std::shared_ptr<RawKeyboardSource> source);

    // Asks the listener for the full (true) or the light listening mode.
    void post_listen_mode(bool full);

private:
    std::mutex mutex_;
    std::shared_ptr<RawKeyboardSource> source_;
};

}  // namespace quorv::keyboard_rfid
