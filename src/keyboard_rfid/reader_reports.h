#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace quorv::keyboard_rfid {

inline constexpr std::uint16_t reader_vendor_id = 0xFFFF;
inline constexpr std::uint16_t reader_product_id = 0x0035;
inline constexpr int reader_config_interface = 1;

inline constexpr std::size_t feature_report_size = 256;
using FeatureReport = std::array<std::uint8_t, feature_report_size>;

// The two messages, byte for byte as the reader takes them.
inline constexpr std::array<std::uint8_t, 14> reader_status_request{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06,
                                                                    0x00, 0xAA, 0x00, 0x01, 0x83, 0x82, 0xBB};
inline constexpr std::array<std::uint8_t, 21> reader_config_write{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0E,
                                                                  0x00, 0xAA, 0x00, 0x09, 0x82, 0x07, 0x00,
                                                                  0x00, 0x00, 0x00, 0x01, 0x00, 0x8D, 0xBB};

// The message at the start of a zeroed 256-byte report.
FeatureReport pad_report(std::span<const std::uint8_t> message);

// Two lower-case hex digits per byte, separated by single spaces.
std::string hex_dump(std::span<const std::uint8_t> bytes);

// "0x07": one byte as the verification warning writes it.
std::string hex_byte(std::uint8_t byte);

// The status shows the required output format: byte 13 ("flags") 0x07 and byte 17 ("format") 0x00.
bool reader_status_ok(const FeatureReport& reply);

}  // namespace quorv::keyboard_rfid
