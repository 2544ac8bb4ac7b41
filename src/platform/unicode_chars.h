#pragma once

#include <string>
#include <string_view>

// Unicode characters (code points) of UTF-8 texts.
namespace quorv::platform {

std::u32string code_points(std::string_view utf8);
std::string to_utf8(const std::u32string& code_points);

// A letter (general categories L*) or a number (Nd, Nl, No).
bool is_alphanumeric(char32_t c);

}  // namespace quorv::platform
