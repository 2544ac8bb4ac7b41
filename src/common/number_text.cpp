#include "common/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace quorv {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool equals_ignoring_case(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) return false;
    }
    return true;
}

// Digits with at most one decimal point (at least one digit), then an optional exponent.
bool is_decimal(std::string_view text) {
    std::size_t i = 0;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (is_digit(text[i])) {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (!is_digit(text[i])) return false;
    return true;
}

// The power of ten of the first significant digit of a decimal text that is not zero.
long long leading_power(std::string_view decimal) {
    long long exponent = 0;
    if (const std::size_t e = decimal.find_first_of("eE"); e != std::string_view::npos) {
        std::string_view digits = decimal.substr(e + 1);
        const bool negative = digits.front() == '-';
        if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
        constexpr long long large = std::numeric_limits<long long>::max() / 2;
        if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec != std::errc{} ||
            exponent > large)
            exponent = large;
        if (negative) exponent = -exponent;
        decimal = decimal.substr(0, e);
    }
    const auto point = static_cast<long long>(std::min(decimal.find('.'), decimal.size()));
    const auto first = static_cast<long long>(decimal.find_first_of("123456789"));
    return exponent + (first < point ? point - first - 1 : point - first);
}

// A decimal text as the nearest double, read alike in every process locale; beyond the range of
// double a magnitude too large is infinite and one too small is 0.
double decimal_value(std::string_view decimal) {
    double value = 0;
    if (std::from_chars(decimal.data(), decimal.data() + decimal.size(), value).ec == std::errc::result_out_of_range)
        return leading_power(decimal) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

// The significant digits and decimal exponent of the shortest text that reads back as the value.
template <class Float>
std::string plain_shortest(Float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);  // "-d.ddde+XX"
    std::string digits;
    std::size_t i = 0;
    const bool negative = scientific[0] == '-';
    if (negative) i = 1;
    for (; i < scientific.size() && scientific[i] != 'e'; ++i)
        if (is_digit(scientific[i])) digits += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + i + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    // The decimal point stands after `whole` digits.
    const int whole = exponent + 1;
    std::string out = negative ? "-" : "";
    if (whole <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-whole), '0');
        out += digits;
    } else if (static_cast<std::size_t>(whole) >= digits.size()) {
        out += digits;
        out.append(static_cast<std::size_t>(whole) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(whole));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(whole));
    }
    return out;
}

}  // namespace

std::optional<double> number_in_text(std::string_view text) {
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    double value = 0;
    if (equals_ignoring_case(body, "inf") || equals_ignoring_case(body, "infinity")) {
        value = std::numeric_limits<double>::infinity();
    } else if (equals_ignoring_case(body, "nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
    } else if (is_decimal(body)) {
        value = decimal_value(body);
    } else {
        return std::nullopt;
    }
    return negative ? -value : value;
}

double number_from_text(std::string_view text) { return number_in_text(text).value_or(0); }

std::int32_t integer_from_number(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::string number_text(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value < 16777216.0) return plain_shortest(static_cast<float>(value));
    return plain_shortest(value);
}

}  // namespace quorv
