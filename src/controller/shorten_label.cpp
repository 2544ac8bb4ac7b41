/*
 * Cuts long labels to a fixed length.
 */
#include "controller/shorten_label.h"

#include "platform/unicode_chars.h"

namespace quorv::controller {

std::string shorten_label(std::string_view text) {
    constexpr std::size_t longest = 28;
    // Counted in code points, as cutting bytes could split a character.
    std::u32string characters = platform::code_points(text);
    if (characters.size() <= longest) return std::string(text);
    // Of 30 characters, 27 stay and the ellipsis makes 28.
    characters.resize(longest - 1);
    characters.push_back(U'\u2026');
    return platform::to_utf8(characters);
}

}  // namespace quorv::controller
