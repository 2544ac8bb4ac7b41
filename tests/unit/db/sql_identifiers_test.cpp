/*
 * Pins down how rename_identifier replaces a table name inside SQL text: it acts on whole
 * identifiers, bare or quoted, and leaves string literals, comments and longer names alone.
 */
#include "db/sql_identifiers.h"

#include <gtest/gtest.h>

namespace quorv::db {
namespace {

TEST(RenameIdentifier, OnlyTheNameItselfIsRenamedInItsOwnQuotes) {
    // Matching ignores case, but the new name is written as given: _CARDS_Old becomes cards. "$"
    // and letters such as "ć" count as parts of a name, so they block a match next to them. A
    // doubled quote stays inside its quoted name, and an unclosed quote runs to the end of the
    // text and is left untouched.
    const struct {
        const char* sql;
        const char* renamed;
    } cases[] = {
        {"REFERENCES _cards_old (id)", "REFERENCES cards (id)"},
        {"REFERENCES \"_cards_old\"(id)", "REFERENCES \"cards\"(id)"},
        {"FROM [_cards_old], `_cards_old`", "FROM [cards], `cards`"},
        {"FROM _CARDS_Old JOIN \"_Cards_Old\" ON 1", "FROM cards JOIN \"cards\" ON 1"},
        {"FROM main._cards_old,_cards_old", "FROM main.cards,cards"},
        // Names that only contain it, in any quotes.
        {"FROM x_cards_old, _cards_older, _cards_old2, _cards_old$, \"x_cards_old\", [_cards_old ]",
         "FROM x_cards_old, _cards_older, _cards_old2, _cards_old$, \"x_cards_old\", [_cards_old ]"},
        {"FROM zażółć_cards_old", "FROM zażółć_cards_old"},
        {"FROM \"a\"\"_cards_old\"", "FROM \"a\"\"_cards_old\""},
        // Texts and comments are no names.
        {"SELECT '_cards_old', 'it''s _cards_old' FROM t", "SELECT '_cards_old', 'it''s _cards_old' FROM t"},
        {"SELECT 1 -- _cards_old\nFROM /* _cards_old */ _cards_old", "SELECT 1 -- _cards_old\nFROM /* _cards_old */ cards"},
        // Left open at the end.
        {"SELECT '_cards_old", "SELECT '_cards_old"},
        {"SELECT \"_cards_old", "SELECT \"_cards_old"},
    };
    for (const auto& c : cases) EXPECT_EQ(rename_identifier(c.sql, "_cards_old", "cards"), c.renamed) << c.sql;
}

}  // namespace
}  // namespace quorv::db
