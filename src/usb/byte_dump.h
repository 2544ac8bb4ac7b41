#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quorv::usb {

// "[F0, 01, 00]": two upper-case hex digits per byte.
std::string hex_list(std::span<const std::uint8_t> bytes);

// "[240, 1, 0]".
std::string decimal_list(std::span<const std::uint8_t> bytes);

// "0xF1", "0x3": hex without leading zeros.
std::string hex_byte(std::uint8_t value);

// "00A1B2C3D4": two upper-case hex digits per byte, no separators.
std::string hex_digits(std::span<const std::uint8_t> bytes);

}  // namespace quorv::usb
