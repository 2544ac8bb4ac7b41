// The shared JSON reader: what a text reads as, and how a fault is told.
#include "common/strict_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorv {
namespace {

using Kind = JsonValue::Kind;

// The kind follows the spelling and not the value: 3.0 and 1e1 are whole numbers yet read as
// Float, and -0 is Signed because of its minus sign.
TEST(StrictJson, ReadsKindsAsWritten) {
    struct Case {
        const char* name;
        const char* text;
        Kind kind;
    };
    // The integer rows sit on the limits. 18446744073709551615 is the largest unsigned 64-bit
    // number, and one more is no fault but falls over to Float. The negative row is the smallest
    // signed 64-bit number.
    const std::vector<Case> cases{
        {"null", "null", Kind::Null},
        {"boolean", "false", Kind::Boolean},
        {"unsigned", "18446744073709551615", Kind::Unsigned},
        {"negative", "-9223372036854775808", Kind::Signed},
        {"minus zero", "-0", Kind::Signed},
        {"fraction", "3.0", Kind::Float},
        {"exponent", "1e1", Kind::Float},
        {"above u64", "18446744073709551616", Kind::Float},
        {"string", R"("a\"b")", Kind::String},
        {"array", "[]", Kind::Array},
        {"object", " {}\n", Kind::Object},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto value = parse_json_strict(c.text, RepeatedKeys::keep);
        ASSERT_TRUE(value.ok()) << value.error().message;
        EXPECT_EQ(value->kind, c.kind);
    }
    const auto list = parse_json_strict(R"([18446744073709551615, -5, 12.50, "x", true])", RepeatedKeys::keep);
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list->items.size(), 5u);
    EXPECT_EQ(list->items[0].unsigned_number, 18446744073709551615u);
    EXPECT_EQ(list->items[1].signed_number, -5);
    EXPECT_EQ(list->items[2].float_number, 12.5);
    // A float keeps the text it was written with beside its value, so the trailing zero of 12.50
    // is still there although 12.5 is the number.
    EXPECT_EQ(list->items[2].text, "12.50");
    EXPECT_EQ(list->items[3].text, "x");
    EXPECT_TRUE(list->items[4].boolean);
}

TEST(StrictJson, RepeatedKeysAreKeptInOrderOrFaulted) {
    // Keys repeat at two depths. The inner c comes round again before the outer a does, which is
    // what tells below which repeat the reader meets first.
    const std::string text = R"({"a":1,"b":{"c":2,"c":"two"},"a":null})";
    const auto kept = parse_json_strict(text, RepeatedKeys::keep);
    ASSERT_TRUE(kept.ok()) << kept.error().message;
    // A repeat is added as a member of its own and neither merges with nor overwrites the earlier
    // one, so the outer object has a, b and a again.
    ASSERT_EQ(kept->members.size(), 3u);
    EXPECT_EQ(kept->members[0].first, "a");
    EXPECT_EQ(kept->members[0].second.unsigned_number, 1u);
    EXPECT_EQ(kept->members[2].first, "a");
    EXPECT_EQ(kept->members[2].second.kind, Kind::Null);
    // Comparing addresses shows that find points into the members themselves and does not hand out
    // a copy.
    EXPECT_EQ(kept->find("a"), &kept->members[0].second) << "find gives the first";
    EXPECT_EQ(kept->find("z"), nullptr);
    const JsonValue& inner = kept->members[1].second;
    ASSERT_EQ(inner.members.size(), 2u);
    EXPECT_EQ(inner.members[1].second.text, "two");

    const auto faulted = parse_json_strict(text, RepeatedKeys::fault);
    ASSERT_FALSE(faulted.ok());
    EXPECT_EQ(faulted.error().message, "duplicate key \"c\"") << "the first repeat, in the inner object";
    EXPECT_TRUE(parse_json_strict(R"([{"a":1},{"a":2}])", RepeatedKeys::fault).ok()) << "keys count per object";
    EXPECT_EQ(parse_json_strict(R"({"a":1,"a":2,"b":tru})", RepeatedKeys::fault).error().message, "duplicate key \"a\"")
        << "the repeat stops the read before a later syntax error";
}

TEST(StrictJson, FaultsTellLineAndColumn) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // The column is that of the character where the reader gave up, counted from 1. In the second
    // line of the first row the closing brace is the ninth character, and it is what breaks off
    // the literal tru. In "{} {}" the second opening brace is the fourth.
    const std::vector<Case> cases{
        {"bad literal on line 2", "{\n\"a\": tru}",
         "[json.exception.parse_error.101] parse error at line 2, column 9: syntax error while parsing value - "
         "invalid literal; last read: '\"a\": tru}'"},
        {"empty", "",
         "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal"},
        {"trailing value", "{} {}",
         "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error while parsing value - "
         "unexpected '{'; expected end of input"},
        {"trailing text", "null x",
         "[json.exception.parse_error.101] parse error at line 1, column 6: syntax error while parsing value - "
         "invalid literal; last read: 'null x'; expected end of input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto value = parse_json_strict(c.text, RepeatedKeys::keep);
        ASSERT_FALSE(value.ok());
        EXPECT_EQ(value.error().message, c.message);
    }
    EXPECT_TRUE(parse_json_strict("null \n\t ", RepeatedKeys::keep).ok()) << "white space after the value";
    EXPECT_EQ(without_library_tag(parse_json_strict("{} {}", RepeatedKeys::keep).error().message),
              "parse error at line 1, column 4: syntax error while parsing value - unexpected '{'; expected end of input");
    // A message without the leading tag comes back whole, even when a bracket and a space occur
    // inside a key. Cutting at the first such pair would lose part of the key.
    EXPECT_EQ(without_library_tag("duplicate key \"a] b\""), "duplicate key \"a] b\"");
}

TEST(StrictJson, ValuesKnowWhereTheyEnd) {
    const std::string text = "{\n  \"a\": null,\n  \"b\": \"xy\"\n}";
    const auto value = parse_json_strict(text, RepeatedKeys::keep);
    ASSERT_TRUE(value.ok());
    // The end offset names the last character of a value, not the one after it: in the second
    // line, null covers columns 8 to 11. For the string in the third line column 11 is its closing
    // quote, and for the object it is the closing brace.
    EXPECT_EQ(describe_position(text, value->members[0].second.end_offset), "line 2 column 11");
    EXPECT_EQ(describe_position(text, value->members[1].second.end_offset), "line 3 column 11");
    EXPECT_EQ(describe_position(text, value->end_offset), "line 4 column 1");
    EXPECT_EQ(describe_position("ab", 99), "line 1 column 3") << "an offset past the end stops at the end";
}

TEST(StrictJson, DeepNestingReadsAndFreesWithoutExhaustingTheStack) {
    // One stack frame per level, in reading or in destroying the nested arrays, would not fit a
    // usual stack at this depth. The value goes out of scope in each round of the loop, so freeing
    // is exercised for both ways of treating keys.
    const std::size_t depth = 1'000'000;
    const std::string text = std::string(depth, '[') + std::string(depth, ']');
    for (const RepeatedKeys repeated : {RepeatedKeys::keep, RepeatedKeys::fault}) {
        auto value = parse_json_strict(text, repeated);
        ASSERT_TRUE(value.ok());
        EXPECT_EQ(value->items.size(), 1u);
    }
}

}  // namespace
}  // namespace quorv
