/*
 * Checks the conversions between texts, doubles and 32-bit integers. The text checks sit in two
 * plain functions so that the same cases run first under the default locale and again under a
 * Polish one.
 */
#include "common/number_text.h"
#include "support/polish_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace quorv {
namespace {

void expect_numbers_from_texts() {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double value;
    };
    // The whole text must be a number, so a comma, a space, a unit or a hex prefix gives 0. Range
    // is judged on the final value, not on the exponent alone: "0.00001e310" is 1e305 and fits,
    // while "1e400" becomes infinity and "0.000001e-320" vanishes to 0.
    for (const Case& c : {Case{"8", 8}, Case{"8.5", 8.5}, Case{".5", 0.5}, Case{"5.", 5}, Case{"+8", 8}, Case{"-3", -3},
                          Case{"1e1", 10}, Case{"1E+2", 100}, Case{"2.5e-1", 0.25}, Case{"inf", inf},
                          Case{"-Infinity", -inf}, Case{"8,5", 0}, Case{" 8", 0}, Case{"8 ", 0}, Case{"8h", 0},
                          Case{"", 0}, Case{"-", 0}, Case{".", 0}, Case{"1e", 0}, Case{"0x10", 0}, Case{"1.2.3", 0},
                          Case{"nan(1)", 0}, Case{"++1", 0}, Case{"1e400", inf},
                          Case{"-0.01e-330", 0}, Case{"0.000001e-320", 0}, Case{"123456789123456789e300", inf},
                          Case{"1e-310", 1e-310}, Case{"0.00001e310", 1e305}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(number_from_text(c.text), c.value);
    }
    // NaN equals nothing, itself included, so it cannot stand in the table above.
    EXPECT_TRUE(std::isnan(number_from_text("NaN")));
    EXPECT_TRUE(std::isnan(number_from_text("-nan")));
}

TEST(SettingsNumbers, TextIsANumberOnlyWhenItIsOneWhole) { expect_numbers_from_texts(); }

TEST(SettingsNumbers, IntegersAreLimitedAndTruncated) {
    EXPECT_EQ(integer_from_number(std::nan("")), 0);
    EXPECT_EQ(integer_from_number(99999999999.0), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 itself does not fit an int.
    EXPECT_EQ(integer_from_number(-1e300), -2147483647 - 1);
    EXPECT_EQ(integer_from_number(23.5), 23);
    EXPECT_EQ(integer_from_number(-0.5), 0);
    EXPECT_EQ(integer_from_number(11.9), 11);
}

void expect_number_texts() {
    struct Case {
        double value;
        const char* text;
    };
    // Large and tiny values are written out without an exponent. Some results carry only single
    // precision: -16777217 becomes the nearest float, -16777216, and -2147483648 is cut to the
    // shortest digits that still name its float. 16777217 and 123456789.123 keep all their digits.
    for (const Case& c : {Case{8, "8"}, Case{8.50, "8.5"}, Case{8.123456789, "8.123457"}, Case{0.00000001, "0.00000001"},
                          Case{1e11, "100000000000"}, Case{16777217, "16777217"}, Case{-16777217, "-16777216"},
                          Case{-2147483648.0, "-2147483600"}, Case{-0.0, "-0"}, Case{0, "0"},
                          Case{123456789.123, "123456789.123"}, Case{10, "10"}, Case{2147483647, "2147483647"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(number_text(c.value), c.text);
    }
    EXPECT_EQ(number_text(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(number_text(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(number_text(std::nan("")), "NaN");
}

TEST(SettingsNumbers, NumberTextIsTheShortestPlainText) { expect_number_texts(); }

// A Polish desktop's locale writes a decimal comma; the rules stay those of the point.
TEST(SettingsNumbers, RulesAreTheSameUnderAPolishDesktopLocale) {
    test::PolishLocale polish;
    if (polish.localedef_missing()) GTEST_SKIP() << "localedef is missing: pl_PL.UTF-8 cannot be generated";
    // Without the locale in force the repeated checks would pass and prove nothing about the
    // comma.
    ASSERT_TRUE(polish.active()) << "pl_PL.UTF-8 could not be set";
    expect_numbers_from_texts();
    expect_number_texts();
}

}  // namespace
}  // namespace quorv
