/*
 * Reads a file as text and parses it, turning either failure into nullopt.
 */
#include "common/json_file.h"

#include "common/text_file.h"

namespace quorv {

std::optional<nlohmann::json> read_json_file(const std::filesystem::path& file) {
    const TextFile content = read_text_file(file);
    if (content.status != TextFile::Status::ok) return std::nullopt;
    // The `false` turns exceptions off; malformed text gives a discarded value.
    auto value = nlohmann::json::parse(content.text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace quorv
