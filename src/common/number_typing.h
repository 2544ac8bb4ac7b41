#pragma once

#include <string_view>

// What a key typed into a number field of the settings view does to the field's text.
namespace quorv {

enum class TypedKey {
    Taken,    // the field edits as usual: a digit, an editing key, text of more than one character
    Dropped,  // a character that is no digit: the field takes digits only
    Refused,  // a decimal separator the field cannot take: the field shows the refusal
};

// `kept` is the field's text without its selection (the typed text replaces the selection); `typed`
// is the key's text in UTF-8. A whole-number field refuses a decimal point or comma; a decimal
// field takes one, and refuses a second.
TypedKey typed_into_number_field(bool decimal, std::string_view kept, std::string_view typed);

// A decimal field's text as a number: the number rule of number_from_text with a comma read as
// the decimal point.
double decimal_from_text(std::string_view text);

}  // namespace quorv
