/*
 * Runs polish_plural_form over a table of counts and compares the form each one gives. In the
 * table a count ending in 2 or 4 is few unless its last two digits are 12 or 14, and one belongs
 * to the count 1 alone, so 21 and 101 are many.
 */
#include "common/plural_form.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quorv {
namespace {

TEST(PolishPluralForm, OneFewAndManyByTheLastDigitsOfTheCount) {
    struct Case {
        std::int64_t count;
        PluralForm form;
    };
    for (const Case& c : {Case{0, PluralForm::many}, Case{1, PluralForm::one}, Case{2, PluralForm::few},
                          Case{4, PluralForm::few}, Case{5, PluralForm::many}, Case{11, PluralForm::many},
                          Case{12, PluralForm::many}, Case{14, PluralForm::many}, Case{21, PluralForm::many},
                          Case{22, PluralForm::few}, Case{25, PluralForm::many}, Case{101, PluralForm::many},
                          Case{104, PluralForm::few}, Case{112, PluralForm::many}, Case{1000002, PluralForm::few}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(polish_plural_form(c.count), c.form);
    }
}

}  // namespace
}  // namespace quorv
