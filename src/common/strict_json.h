#pragma once

#include "common/result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorv {

// A JSON value as written: integers keep whether they were written with a minus sign and stay
// apart from numbers with a fraction or exponent, and an object keeps every member in order,
// repeated keys included.
struct JsonValue {
    enum class Kind { Null, Boolean, Unsigned, Signed, Float, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::uint64_t unsigned_number = 0;
    std::int64_t signed_number = 0;  // an integer written with a minus sign
    double float_number = 0;
    std::string text;  // a string, or how a float was written
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;
    std::size_t end_offset = 0;  // offset of the value's last character in the input

    JsonValue() = default;
    JsonValue(const JsonValue&) = default;
    JsonValue(JsonValue&&) noexcept = default;
    JsonValue& operator=(const JsonValue&) = default;
    JsonValue& operator=(JsonValue&&) noexcept = default;
    // Frees the children without recursion, so that deep nesting cannot exhaust the stack.
    ~JsonValue();

    // The first member named `key`, or null.
    const JsonValue* find(std::string_view key) const;
};

// What the reader does with a key that an object names twice.
enum class RepeatedKeys {
    keep,   // both members stay, in order
    fault,  // the read fails with "duplicate key \"…\""
};

// Reads exactly one JSON value (white space around it allowed). A syntax error's text is the
// library's, with its "[json.exception.…] " tag and the line and column.
Result<JsonValue> parse_json_strict(std::string_view text, RepeatedKeys repeated);

// An error text without the library's leading "[json.exception.…] " tag.
std::string without_library_tag(const std::string& message);

// "line L column C" of a byte offset of `text`, both counted from 1.
std::string describe_position(std::string_view text, std::size_t offset);

}  // namespace quorv
