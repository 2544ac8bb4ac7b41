#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

// What a key typed into a number field of the settings view does to the field's text.
namespace quorv {

enum class TypedKey {
    Taken,    // the field edits as usual: a digit, an editing key, text of more than one character
    Dropped,  // a character that is no digit: the field takes digits only
    Refused,  // a second decimal separator in a decimal field: the field shows the refusal
};

// `kept` is the field's text without its selection (the typed text replaces the selection); `typed`
// is the key's text in UTF-8. A decimal field takes one decimal point or comma and refuses a second;
// a whole-number field takes every one, to show it (its text is then refused as a whole).
TypedKey typed_into_number_field(bool decimal, std::string_view kept, std::string_view typed);

// Why a number field refuses its text, which it then neither stores nor keeps once it is left.
enum class FieldRefusal {
    None,        // taken
    NoNumber,    // empty, or in a decimal field no number
    NotWhole,    // a whole-number field's text with a decimal point or comma, a fraction, no number
    OutOfRange,  // more than the member can hold
};

// The largest daily limit, in hours, whose seconds the reports count in 64 bits.
inline constexpr double kLargestLimitHours = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 3600);

// A whole-number field takes a whole number in the signed 32-bit range of its member; a text with
// a separator is refused even when its number is whole, as it would be read from the digits around
// the separator (1,5 as 15) or cut to its whole part (1.5 as 1). A decimal field takes a number
// (decimal_from_text) whose stored number text stays within kLargestLimitHours either side of 0.
FieldRefusal refusal_of_field_text(bool decimal, std::string_view text);

// A decimal field's text as a number: the number rule of number_from_text with a comma read as
// the decimal point.
double decimal_from_text(std::string_view text);

}  // namespace quorv
