#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorv {

bool is_valid_utf8(std::string_view text);

// The text with every invalid UTF-8 sequence (each maximal invalid part) replaced by U+FFFD.
std::string to_valid_utf8(std::string_view text);

// A byte that continues a UTF-8 sequence (10xxxxxx).
bool is_utf8_continuation(char byte);

// The characters of a UTF-8 text: the bytes that do not continue a sequence.
std::size_t code_point_count(std::string_view text);

// The longest start of `text` of at most `max_bytes` bytes that does not end inside
// a UTF-8 sequence.
std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes);

// The first `count` characters of `text` (a shorter text whole).
std::string_view utf8_first_code_points(std::string_view text, std::size_t count);

}  // namespace quorv
