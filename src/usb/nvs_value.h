#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorv::usb {

// A slot value read back: UTF-8 with invalid sequences replaced, trailing NULs removed.
std::string nvs_value_text(std::span<const std::uint8_t> bytes);

inline std::span<const std::uint8_t> as_bytes_view(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace quorv::usb
