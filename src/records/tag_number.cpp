/*
 * Upper-cases the text before checking it, so lower-case hexadecimal digits are accepted too and
 * the caller gets one spelling for each number.
 */
#include "records/tag_number.h"

#include "platform/unicode_case.h"

#include <algorithm>

namespace quorv {

std::optional<std::string> valid_tag_number(std::string_view text) {
    std::string upper = platform::to_upper(text);
    const auto is_hex_digit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    if (upper.size() != 10 || !std::all_of(upper.begin(), upper.end(), is_hex_digit) ||
        upper.find_first_not_of('0') == std::string::npos)
        return std::nullopt;
    return upper;
}

}  // namespace quorv
