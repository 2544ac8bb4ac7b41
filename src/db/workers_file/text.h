#pragma once

#include "common/utf8.h"

#include <cstddef>
#include <string>
#include <string_view>

// Text handling of the workers file: the WHATWG decode of the older Windows-1250 file
// and the few UTF-8 helpers the readers need.
namespace quorv {

struct DecodedText {
    std::string utf8;
    bool had_errors = false;  // some bytes could not be decoded and became U+FFFD
};

// The WHATWG "decode" algorithm with Windows-1250 as the fallback: a byte-order mark
// selects UTF-8, UTF-16LE or UTF-16BE and is dropped; bad sequences become U+FFFD.
DecodedText decode_windows1250_text(std::string_view bytes);

void append_utf8(std::string& out, char32_t code_point);

// Reads the code point at `pos` of valid UTF-8 text and moves `pos` past it.
char32_t next_code_point(std::string_view valid_utf8, std::size_t& pos);

}  // namespace quorv
