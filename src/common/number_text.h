#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How the settings view reads numbers from its line edits and shows numbers as text.
namespace quorv {

// The whole text as a decimal number: an optional sign, digits with at most one decimal point and
// an optional exponent, or inf, infinity or nan in any case; nothing else, not even a blank.
// Any other text, the empty one included, is no number. The process locale plays no part.
std::optional<double> number_in_text(std::string_view text);

// number_in_text, with 0 for a text that is no number.
double number_from_text(std::string_view text);

// Not-a-number gives 0; otherwise limited to the signed 32-bit range, the fraction dropped.
std::int32_t integer_from_number(double value);

// Below 2^24 through the nearest single-precision value, else the double itself, with the fewest
// significant digits that read back as that value, in plain positional notation ("-0", "inf",
// "-inf", "NaN" for the special values).
std::string number_text(double value);

}  // namespace quorv
