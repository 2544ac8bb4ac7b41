#pragma once

#include "common/utf8.h"

#include <cstdint>
#include <span>
#include <string>

namespace quorv::usb {

// The bytes as UTF-8 text; each invalid sequence becomes U+FFFD.
std::string utf8_lossy(std::span<const std::uint8_t> bytes);

// The text without the NUL characters at its end.
std::string trim_trailing_nuls(std::string text);

}  // namespace quorv::usb
