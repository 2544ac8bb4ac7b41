#include "common/number_typing.h"

#include "common/number_text.h"
#include "common/utf8.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace quorv {
namespace {

bool is_separator(char c) { return c == '.' || c == ','; }

bool holds_separator(std::string_view text) { return std::any_of(text.begin(), text.end(), is_separator); }

std::optional<double> decimal_in_text(std::string_view text) {
    std::string read(text);
    std::replace(read.begin(), read.end(), ',', '.');
    return number_in_text(read);
}

FieldRefusal whole_number_refusal(std::string_view text) {
    if (holds_separator(text)) return FieldRefusal::NotWhole;
    const std::optional<double> value = number_in_text(text);
    if (!value || std::isnan(*value)) return FieldRefusal::NotWhole;
    if (*value < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        *value > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return FieldRefusal::OutOfRange;
    return *value == std::trunc(*value) ? FieldRefusal::None : FieldRefusal::NotWhole;
}

// The member holds the number text, which the reports read back.
FieldRefusal decimal_refusal(std::string_view text) {
    const std::optional<double> value = decimal_in_text(text);
    if (!value || std::isnan(*value)) return FieldRefusal::NoNumber;
    const double stored = number_from_text(number_text(*value));
    return std::abs(stored) <= kLargestLimitHours ? FieldRefusal::None : FieldRefusal::OutOfRange;
}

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

FieldRefusal refusal_of_field_text(bool decimal, std::string_view text) {
    if (text.empty()) return FieldRefusal::NoNumber;
    return decimal ? decimal_refusal(text) : whole_number_refusal(text);
}

double decimal_from_text(std::string_view text) { return decimal_in_text(text).value_or(0); }

}  // namespace quorv
