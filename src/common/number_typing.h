#pragma once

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

// A whole-number field refuses a text that holds a decimal point or comma: its number would be
// read from the digits around the separator (1,5 as 15) or cut to its whole part (1.5 as 1).
bool refused_as_whole_number(std::string_view text);

// A decimal field's text as a number: the number rule of number_from_text with a comma read as
// the decimal point.
double decimal_from_text(std::string_view text);

}  // namespace quorv
