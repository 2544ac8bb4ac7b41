#pragma once

#include "common/result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorv::wifi {

// A JSON value as written: integers keep their sign class and stay apart from numbers with a
// fraction or exponent, and an object keeps every member, repeated keys included.
struct JsonValue {
    enum class Kind { Null, Boolean, Unsigned, Signed, Float, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::uint64_t unsigned_number = 0;
    std::int64_t signed_number = 0;  // only negative integers
    double float_number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;
    std::size_t end_offset = 0;  // offset of the value's last character in the input
};

// Reads exactly one JSON value (white space around it allowed).
Result<JsonValue> parse_strict_json(std::string_view text);

// "line L column C" of a byte offset of `text`, both counted from 1.
std::string describe_position(std::string_view text, std::size_t offset);

}  // namespace quorv::wifi
