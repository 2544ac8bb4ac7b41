#pragma once

#include "keyboard_rfid/reader_context.h"
#include "keyboard_rfid/tag_capture.h"
#include "platform/raw_keyboard_source.h"

#include <memory>

class QThread;

namespace quorv::keyboard_rfid {

// The listener's handling of one source message, on the listener thread.
class ReaderListener {
public:
    explicit ReaderListener(ReaderContext context);

    void on_reader_arrival(const KeyboardDevice& device);
    void on_reader_removal(KeyboardHandle handle);
    void enumerate_readers_at_start(const std::vector<KeyboardDevice>& present);
    void handle(const KeyboardMessage& message);

private:
    void arrival_notice(const KeyboardDevice& device);
    void key(const KeyRecord& record);

    ReaderContext context_;
    ListenerState state_;
    bool full_mode_ = false;
};

// The listener thread's body: starts the source, then serves its messages until it ends.
void keyboard_reader_thread(ReaderContext context, std::shared_ptr<RawKeyboardSource> source);

// Starts the listener thread (never joined).
QThread* start_keyboard_listener(ReaderContext context, std::shared_ptr<RawKeyboardSource> source);

}  // namespace quorv::keyboard_rfid
