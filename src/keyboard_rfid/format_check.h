#pragma once

#include "keyboard_rfid/reader_context.h"

#include <string>

namespace quorv::keyboard_rfid {

// The format check of a newly arrived reader (its own thread): finds the configuration
// interface, reads the status and, when the format is wrong, asks and reconfigures.
void check_reader_format(const ReaderContext& context, KeyboardHandle handle);

// The settings thread: asks and reconfigures the reader with this row key.
void reconfigure_on_settings(const ReaderContext& context, const std::string& key);

// The handler of UiDevices.keyboard_reader_settings: starts the settings thread, does not wait.
void handle_keyboard_reader_settings(const ReaderContext& context, const std::string& key);

}  // namespace quorv::keyboard_rfid
