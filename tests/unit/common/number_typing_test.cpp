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

// A field takes only a text whose number its member holds as it is shown: 1,5 would be read as 15
// and 1.5 cut to 1, an empty text or none stored as 0, 999999999999 as 2147483647.
TEST(NumberTyping, AFieldRefusesATextItsMemberWouldNotHoldAsShown) {
    using enum FieldRefusal;
    struct Case {
        bool decimal;
        const char* text;
        FieldRefusal refusal;
    };
    const Case cases[] = {
        {false, "15", None},
        {false, "1e1", None},
        {false, "-3", None},
        {false, "0", None},
        {false, "1,5", NotWhole},
        {false, "2.5", NotWhole},
        {false, ",", NotWhole},
        {false, "15.", NotWhole},
        {false, "1.5e1", NotWhole},
        {false, "235e-1", NotWhole},  // 23.5, a fraction without a separator
        {false, "nan", NotWhole},
        {false, " 15", NotWhole},
        {false, "", NoNumber},
        // The signed 32-bit range of the member.
        {false, "2147483647", None},
        {false, "2147483648", OutOfRange},
        {false, "999999999999", OutOfRange},
        {false, "-2147483648", None},
        {false, "-2147483649", OutOfRange},
        {false, "inf", OutOfRange},
        {false, "1e400", OutOfRange},
        // The daily limit: a number with a point or comma, its hours' seconds in 64 bits.
        {true, "7,5", None},
        {true, "7.", None},
        {true, "-0.5", None},
        {true, "999999999999", None},
        {true, "2562047788015215", None},
        {true, "2562047788015216", OutOfRange},
        {true, "-2562047788015216", OutOfRange},
        {true, "99999999999999999999", OutOfRange},  // its number text would be 100000000000000000000
        {true, "inf", OutOfRange},
        {true, "", NoNumber},
        {true, ",", NoNumber},
        {true, " 8", NoNumber},
        {true, "8h", NoNumber},
        {true, "7,5,1", NoNumber},
        {true, "nan", NoNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.decimal ? "decimal" : "whole") + " '" + c.text + "'");
        EXPECT_EQ(refusal_of_field_text(c.decimal, c.text), c.refusal);
    }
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
