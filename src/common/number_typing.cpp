#include "common/number_typing.h"

#include "common/number_text.h"
#include "common/utf8.h"

#include <algorithm>
#include <string>

namespace quorv {
namespace {

bool is_separator(char c) { return c == '.' || c == ','; }

bool holds_separator(std::string_view text) { return std::any_of(text.begin(), text.end(), is_separator); }

}  // namespace

TypedKey typed_into_number_field(bool decimal, std::string_view kept, std::string_view typed) {
    if (code_point_count(typed) != 1) return TypedKey::Taken;
    if (typed.size() > 1) return TypedKey::Dropped;  // one character beyond ASCII
    const char c = typed.front();
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7f;  // Backspace, Tab, Delete, ...
    if (control || (c >= '0' && c <= '9')) return TypedKey::Taken;
    if (!is_separator(c)) return TypedKey::Dropped;
    return decimal && holds_separator(kept) ? TypedKey::Refused : TypedKey::Taken;
}

bool refused_as_whole_number(std::string_view text) { return holds_separator(text); }

double decimal_from_text(std::string_view text) {
    std::string read(text);
    std::replace(read.begin(), read.end(), ',', '.');
    return number_from_text(read);
}

}  // namespace quorv
