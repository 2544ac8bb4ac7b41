#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace quorv {

// Parses one JSON text like nlohmann::json::parse, but rejects an object that names a key twice
// (anywhere in the document). Integers and fractions keep their kinds (integer, unsigned, float),
// so callers can reject a fraction where an integer belongs. On failure returns false and puts
// the reason (with the position for syntax errors) into `error`.
bool parse_json_strict(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace quorv
