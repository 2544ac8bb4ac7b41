#pragma once

#include "platform/raw_keyboard_source.h"

#include <optional>
#include <string>

namespace quorv::keyboard_rfid {

// Whether a keyboard's name names the reader: "VID_FFFF" and "PID_0035" anywhere, any letter case.
bool is_reader_name(const std::string& name);

// "HANDLE(0x1f)": the handle as the log lines write it.
std::string handle_text(KeyboardHandle handle);

// The row key: the handle in decimal; and back (nothing for a text that is not one).
std::string reader_key(KeyboardHandle handle);
std::optional<KeyboardHandle> parse_reader_key(const std::string& key);

}  // namespace quorv::keyboard_rfid
