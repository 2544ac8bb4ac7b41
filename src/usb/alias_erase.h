#pragma once

#include "usb/recorder_handle.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorv::usb {

// The alias in NVS slot 0 of a CDC recorder; nothing for another handle or no reply.
std::optional<std::string> read_alias_usb(RecorderHandle& handle);

// Stores the alias (cut to 60 bytes at a character boundary); true only when the alias read back
// afterwards is the one written.
bool save_alias_usb(RecorderHandle& handle, std::string_view alias);

// Erases the event memory; true when the recorder confirmed it.
bool erase_flash_usb(RecorderHandle& handle);

}  // namespace quorv::usb
