/*
 * Takes a list of names through one SheetNames object and checks the sheet name returned for each:
 * replaced characters, the 31-byte limit and the numbers added to repeats.
 */
#include "report/sheet_names.h"

#include <gtest/gtest.h>

namespace quorv::report {
namespace {

TEST(SheetNamesTest, NamesAreMadeValidAndUniqueInOneWorkbook) {
    const struct {
        const char* name;
        const char* sheet;
    } cases[] = {
        {"A/B", "A_B"},
        {"x[1]:*?\\y", "x_1_____y"},
        {"'Ola'", "_Ola_"},
        {"O'Brien", "O'Brien"},
        {"Raport Żaneta Ćwiek-Źdźbłowska", "Raport Żaneta Ćwiek-Źdźbło"},       // cut to 31 bytes
        {"Raport Bożena Kołodziejczyk-Łęcka", "Raport Bożena Kołodziejczyk-"},  // not inside "Ł"
        {"Anna Nowak", "Anna Nowak"},
        {"ANNA NOWAK", "ANNA NOWAK (2)"},  // names compare without case
        {"Anna Nowak", "Anna Nowak (3)"},
        {"Ąna", "Ąna"},
        {"ąna", "ąna (2)"},
        {"Maria Konstantynopolitańczykowska-Nowak", "Maria Konstantynopolitańczykow"},
        {"Maria Konstantynopolitańczykowska-Lis", "Maria Konstantynopolitańcz (2)"},
        {"A_B", "A_B (2)"},  // the same as "A/B" once made valid
    };
    // One object serves all cases, because a suffix depends on the names taken before it.
    SheetNames names;
    for (const auto& c : cases) {
        const std::string sheet = names.take(c.name);
        EXPECT_EQ(sheet, c.sheet) << c.name;
        // The suffix counts too: " (2)" takes 4 bytes, which leaves 27 for "Maria
        // Konstantynopolitańcz".
        EXPECT_LE(sheet.size(), 31u) << c.name;
    }
}

}  // namespace
}  // namespace quorv::report
