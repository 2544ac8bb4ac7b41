#pragma once

namespace quorv::windows1250 {

// The Unicode code point of one Windows-1250 byte, by the WHATWG index: every byte
// maps, the five bytes the code page leaves undefined to the C1 control of the same number.
char32_t to_code_point(unsigned char byte);

}  // namespace quorv::windows1250
