#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorv {

// A tag number as the tag commands take it: the text upper-cased, when that is ten ASCII
// hexadecimal digits, not all "0"; nothing otherwise.
std::optional<std::string> valid_tag_number(std::string_view text);

}  // namespace quorv
