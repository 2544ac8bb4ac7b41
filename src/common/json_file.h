#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace quorv {

// The parsed content of a UTF-8 JSON file; nullopt when it cannot be read or parsed.
std::optional<nlohmann::json> read_json_file(const std::filesystem::path& file);

}  // namespace quorv
