/*
 * Decodes UTF-8 one sequence at a time to check or repair it, and cuts text at character
 * boundaries. The checker and the repairer both step through the text with valid_sequence, so they
 * agree on what is valid. The counting and cutting functions look only at continuation bytes and
 * do not validate.
 */
#include "common/utf8.h"

#include <cstdint>

namespace quorv {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid sequence at `pos`, or 0 when it is not valid. `consumed` receives
// the bytes that make up the invalid maximal part, so decoding goes on after them.
std::size_t valid_sequence(std::string_view s, std::size_t pos, std::size_t& consumed) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = byte(pos);
    consumed = 1;
    if (lead < 0x80) return 1;
    std::size_t length;
    // The range for the second byte, narrowed below for four leads: E0 and F0 would otherwise
    // admit overlong forms, ED surrogates, and F4 values above U+10FFFF.
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (pos + i >= s.size()) return 0;
        const std::uint8_t b = byte(pos + i);
        const bool fits = i == 1 ? (b >= low && b <= high) : is_utf8_continuation(static_cast<char>(b));
        if (!fits) return 0;
        // Counts the bytes that fitted so far: for E2 82 41 the third byte fails with `consumed`
        // at 2, so to_valid_utf8 replaces two bytes with one U+FFFD and decodes 41 afresh.
        consumed = i + 1;
    }
    return length;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
    std::size_t pos = 0, consumed = 0;
    while (pos < text.size()) {
        const std::size_t length = valid_sequence(text, pos, consumed);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

std::string to_valid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t consumed = 1;
        const std::size_t length = valid_sequence(text, pos, consumed);
        if (length) {
            out.append(text.substr(pos, length));
            pos += length;
        } else {
            out += kReplacement;
            pos += consumed;
        }
    }
    return out;
}

bool is_utf8_continuation(char byte) { return (static_cast<std::uint8_t>(byte) & 0xC0) == 0x80; }

std::size_t code_point_count(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!is_utf8_continuation(c)) ++count;
    return count;
}

std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return text;
    // text[end] is the first byte cut off, and it exists because the text is longer than
    // `max_bytes`. With bytes 61 C3 A9 and a limit of 2 it is A9, so the end moves back to 1.
    std::size_t end = max_bytes;
    while (end > 0 && is_utf8_continuation(text[end])) --end;
    return text.substr(0, end);
}

std::string_view utf8_first_code_points(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    // Cuts at the lead byte of character number `count`, counted from zero; a count of 0 gives an
    // empty view.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!is_utf8_continuation(text[i]) && seen++ == count) return text.substr(0, i);
    return text;
}

}  // namespace quorv
