#pragma once

#include <cstdint>

namespace quorv::keyboard_rfid {

// USB identity of the desktop RFID reader (its keyboard and its configuration interface).
inline constexpr std::uint16_t reader_vendor_id = 0xFFFF;
inline constexpr std::uint16_t reader_product_id = 0x0035;

}  // namespace quorv::keyboard_rfid
