#pragma once

#include <cstdint>

namespace quorv::usb {

// USB identities of the two recorder families.
inline constexpr std::uint16_t kCdcRecorderVendor = 0x303A;
inline constexpr std::uint16_t kCdcRecorderProduct = 0x4004;
inline constexpr std::uint16_t kHidRecorderVendor = 0x1FC9;
inline constexpr std::uint16_t kHidRecorderProduct = 0x0004;

inline constexpr std::int32_t kCdcBaudRate = 1'000'000;

}  // namespace quorv::usb
