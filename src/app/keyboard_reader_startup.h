#pragma once

#include "keyboard_rfid/reader_context.h"
#include "platform/raw_keyboard_source.h"

#include <memory>

class QThread;

namespace quorv {
class AppWindow;
}

namespace quorv::app {

// The keyboard reader's context for the main window: posts to its reader port, HID through
// hidapi, the active-application flag kept by the application's state.
keyboard_rfid::ReaderContext reader_context_for(AppWindow& window);

// The source the listener reads: the file named by QUORV_KEYBOARD_INPUT, else the evdev nodes.
std::shared_ptr<RawKeyboardSource> keyboard_source_from_environment();

// Registers the reader settings handler on UiDevices and starts the listener thread on
// `source`; returns the thread, which is never joined.
QThread* spawn_keyboard_reader(AppWindow& window, keyboard_rfid::ReaderContext context,
                               std::shared_ptr<RawKeyboardSource> source);
QThread* spawn_keyboard_reader(AppWindow& window);

}  // namespace quorv::app
