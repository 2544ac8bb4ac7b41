#include "controller/worker_rows.h"

#include "platform/unicode_chars.h"

#include <algorithm>

namespace quorv::controller {
namespace {

// Letters and digits of every script; Qt has no Other_Alphabetic test, so letter and number
// categories stand for the Alphabetic property.
bool is_name_character(char32_t c) {
    return platform::is_alphanumeric(c) || c == U'-' || c == U'.' || c == U' ';
}

}  // namespace

WorkerColumnWidths worker_column_widths(float window_width) {
    const float extra = std::max(window_width - 1280.0f, 0.0f);
    const float shared = std::min(extra, 360.0f) / 3.0f;
    const float name_only = std::min(std::max(extra - 360.0f, 0.0f), 30.0f);
    return {(shared + 300.0f) + name_only, shared + 180.0f, shared + 180.0f};
}

std::string keep_name_characters(std::string_view text) {
    std::u32string kept = platform::code_points(text);
    std::erase_if(kept, [](char32_t c) { return !is_name_character(c); });
    return platform::to_utf8(kept);
}

}  // namespace quorv::controller
