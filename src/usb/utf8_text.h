#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorv {

// The bytes as UTF-8 text; each invalid sequence becomes U+FFFD.
std::string utf8_lossy(std::span<const std::uint8_t> bytes);

// The text without the NUL characters at its end.
std::string trim_trailing_nuls(std::string text);

// The longest start of `text` of at most `max_bytes` bytes that does not end inside
// a UTF-8 sequence.
std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes);

}  // namespace quorv
