#include "common/number_typing.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

TEST(NumberTyping, AKeyIsTakenDroppedOrRefusedByTheFieldsKind) {
    using enum TypedKey;
    struct Case {
        bool decimal;
        const char* kept;
        const char* typed;
        TypedKey outcome;
    };
    const Case cases[] = {
        {false, "7", "5", Taken},
        {true, "7", "5", Taken},
        // A whole-number field shows a typed separator: its text is then refused as a whole.
        {false, "7", ",", Taken},
        {false, "7", ".", Taken},
        {false, "7,5", ",", Taken},
        // A decimal field takes one point or comma, wherever the cursor stands.
        {true, "7", ",", Taken},
        {true, "7", ".", Taken},
        {true, "", ",", Taken},
        {true, "7.5", ",", Refused},
        {true, "7,5", ".", Refused},
        {true, "75", ".", Taken},  // the text without the selected separator it replaces
        // Other characters are dropped as before, the editing keys are the field's own.
        {false, "7", "a", Dropped},
        {true, "7", "-", Dropped},
        {true, "7", " ", Dropped},
        {true, "7", "ł", Dropped},
        {false, "7", "\b", Taken},
        {false, "7", "\x7f", Taken},
        {false, "7", "\r", Taken},
        {true, "7", "", Taken},
        {true, "7", "5,5", Taken},  // a text from an input method, taken as a paste is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.decimal ? "decimal" : "whole") + " '" + c.kept + "' + '" + c.typed + "'");
        EXPECT_EQ(typed_into_number_field(c.decimal, c.kept, c.typed), c.outcome);
    }
}

// 1,5 would be read as 15, and 1.5 cut to 1.
TEST(NumberTyping, AWholeNumberFieldRefusesATextWithASeparator) {
    for (const char* refused : {"1,5", "2.5", ",", "15.", "1.5e1"})
        EXPECT_TRUE(refused_as_whole_number(refused)) << refused;
    for (const char* taken : {"15", "", "1e1", "-3", "nan"}) EXPECT_FALSE(refused_as_whole_number(taken)) << taken;
}

TEST(NumberTyping, ADecimalFieldReadsACommaAsThePoint) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c : {Case{"7,5", 7.5}, Case{"7.5", 7.5}, Case{",5", 0.5}, Case{"8", 8}, Case{"2,5e1", 25},
                          Case{"7,5,1", 0}, Case{"7,5h", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decimal_from_text(c.text), c.value);
    }
}

}  // namespace
}  // namespace quorv
