#pragma once

#include <cstdint>
#include <optional>

namespace quorv::keyboard_rfid {

// The hexadecimal character of a Linux key code: digits of the main row and the keypad, A-F.
std::optional<char> vk_to_hex_char(std::uint16_t code);

// EV_KEY values 1 (press) and 2 (repeat) are key-downs; 0 is a release.
inline bool is_key_down(std::int32_t value) { return value == 1 || value == 2; }

}  // namespace quorv::keyboard_rfid
