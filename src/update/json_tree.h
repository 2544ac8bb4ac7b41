#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorv::update {

// A JSON value as written: integers apart from numbers with a fraction or exponent, negative
// integers apart from the others, and every member of an object, repeated keys included.
struct JsonNode {
    enum class Kind { Null, Boolean, Unsigned, Signed, Float, String, Array, Object };

    Kind kind = Kind::Null;
    std::uint64_t unsigned_number = 0;
    std::string text;  // a string, or how a number was written
    std::vector<JsonNode> items;
    std::vector<std::pair<std::string, JsonNode>> members;
};

// Reads exactly one JSON value followed by nothing but white space; nullopt with `error` set
// otherwise.
std::optional<JsonNode> parse_json_tree(std::string_view text, std::string& error);

}  // namespace quorv::update
