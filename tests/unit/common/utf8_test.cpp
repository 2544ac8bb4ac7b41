/*
 * Feeds sound and broken byte strings to is_valid_utf8 and to_valid_utf8. Sound text comes back
 * unchanged, and broken parts turn into U+FFFD.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

TEST(Utf8, ValidationAndReplacement) {
    struct Case {
        std::string name;
        std::string input;
        bool valid;
        std::string replaced;
    };
    const std::string r = "\xEF\xBF\xBD";
    // E2 82 is a proper start of a sequence and gets one replacement together; the bytes of a
    // surrogate or an overlong form get one each. The literal before A is split because A would
    // otherwise join the hex escape.
    const std::vector<Case> cases = {
        {"ASCII and Polish", "Zażółć", true, "Zażółć"},
        {"four bytes", "\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
        {"stray continuation", "a\x80z", false, "a" + r + "z"},
        {"overlong slash", "\xC0\xAF", false, r + r},
        {"overlong three bytes", "\xE0\x80\xAF", false, r + r + r},
        {"surrogate", "\xED\xA0\x80", false, r + r + r},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, r + r + r + r},
        {"cut off at the end", "ab\xC5", false, "ab" + r},
        {"cut inside a sequence: one replacement", "\xE2\x82" "A", false, r + "A"},
    };
    for (const auto& [name, input, valid, replaced] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(is_valid_utf8(input), valid);
        EXPECT_EQ(to_valid_utf8(input), replaced);
    }
}

}  // namespace
}  // namespace quorv
