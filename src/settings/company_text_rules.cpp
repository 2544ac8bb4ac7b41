/*
 * Filters text one code point at a time against a rule for the field, and stops at the field's
 * limit.
 */
#include "settings/company_text_rules.h"

#include "platform/unicode_chars.h"

#include <functional>
#include <string_view>

namespace quorv {
namespace {

// The limit counts kept code points, so dropped ones use none of it: with digits allowed and
// at_most 10, "123-456-78-90" gives "1234567890".
std::string keep(const std::string& text, std::size_t at_most, const std::function<bool(char32_t)>& allowed) {
    std::u32string kept;
    for (char32_t c : platform::code_points(text)) {
        if (kept.size() == at_most) break;
        if (allowed(c)) kept += c;
    }
    return platform::to_utf8(kept);
}

// The returned function holds a view of `extra`, not a copy, so the characters must outlive it;
// the string literals passed below do.
std::function<bool(char32_t)> alphanumeric_or(std::u32string_view extra) {
    return [extra](char32_t c) { return platform::is_alphanumeric(c) || extra.find(c) != std::u32string_view::npos; };
}

}  // namespace

std::string clean_company_name(const std::string& text) {
    return keep(text, 48, alphanumeric_or(U"-/&_+\"'@(). "));
}

std::string clean_company_address(const std::string& text) {
    return keep(text, 48, alphanumeric_or(U".,\"'&()-/ "));
}

std::string clean_tax_identifier(const std::string& text, std::int32_t identifier_type) {
    if (identifier_type == 1) return keep(text, 10, [](char32_t c) { return c >= U'0' && c <= U'9'; });
    return keep(text, 32, [](char32_t) { return true; });
}

}  // namespace quorv
