/*
 * Checks the row sort, the column-width rule and the text filter of the workers table directly,
 * with neither a window nor a database. Most cases stand in tables that pair an input with its
 * expected result, and a failed case prints its name or input. Rows are built by worker_row from
 * name, position, department and tags, in the order of sort columns 0, 1, 2 and the rest. The
 * tests share no state, so they can run in any order.
 */
#include "controller/worker_rows.h"
#include "records/row_order.h"
#include "support/worker_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorv::controller {
namespace {

using test::full_names;
using test::worker_row;

TEST(WorkerSort, ComparesUtf8BytesStablyInBothDirections) {
    struct Case {
        const char* name;
        std::vector<UiWorkerRow> rows;
        int column;
        bool ascending;
        std::vector<std::string> order;
    };
    // Ł starts with byte C5 in UTF-8, so it sorts after Z (5A) and a (61). In the descending case
    // the ties p1, p3 and p2, p5 keep their order; reversing an ascending result would give p4,
    // p3, p1, p5, p2.
    const Case cases[] = {
        {"capitals, then small letters, then letters with diacritics",
         {worker_row("Łukasz"), worker_row("adam"), worker_row("Zenon")}, 0, true, {"Zenon", "adam", "Łukasz"}},
        {"a prefix first, an empty text before all",
         {worker_row("Anna"), worker_row("Ann"), worker_row("")}, 0, true, {"", "Ann", "Anna"}},
        // U+FF5E (EF BD 9E) before U+1F600 (F0 9F 98 80) in UTF-8; UTF-16 (FF5E vs D83D) would swap them
        {"UTF-8 order where UTF-16 order differs",
         {worker_row("\xF0\x9F\x98\x80"), worker_row("\xEF\xBD\x9E")}, 0, true, {"\xEF\xBD\x9E", "\xF0\x9F\x98\x80"}},
        {"descending keeps ties in their order",
         {worker_row("p1", "B"), worker_row("p2", "A"), worker_row("p3", "B"), worker_row("p4", "C"),
          worker_row("p5", "A")},
         1, false, {"p4", "p1", "p3", "p2", "p5"}},
        {"ascending keeps ties in their order",
         {worker_row("p1", "", "B"), worker_row("p2", "", "A"), worker_row("p3", "", "B")}, 2, true,
         {"p2", "p1", "p3"}},
        {"an empty position first",
         {worker_row("p1", "Szef"), worker_row("p2", ""), worker_row("p3", "Adm")}, 1, true, {"p2", "p3", "p1"}},
    };
    // Each case is copied because sort_rows reorders the rows in place and the table is const.
    for (auto c : cases) {
        sort_rows(c.rows, c.column, c.ascending);
        EXPECT_EQ(full_names(c.rows), c.order) << c.name;
    }
}

TEST(WorkerSort, AnyOtherColumnSortsByTags) {
    // Positions and departments run A, B, C, so sorting by either would give p1, p2, p3; the tags
    // alone give p2, p3, p1.
    for (int column : {3, 7, -1}) {
        std::vector<UiWorkerRow> rows{worker_row("p1", "A", "A", "03"), worker_row("p2", "B", "B", "01"),
                                      worker_row("p3", "C", "C", "02")};
        sort_rows(rows, column, true);
        EXPECT_EQ(full_names(rows), (std::vector<std::string>{"p2", "p3", "p1"})) << column;
    }
}

TEST(WorkerSort, ADepartmentSortAfterANameSortKeepsNamesInOrderWithinADepartment) {
    std::vector<UiWorkerRow> rows{worker_row("Cezary", "", "Biuro"), worker_row("Adam", "", "Sklep"),
                                  worker_row("Bartek", "", "Biuro"), worker_row("Artur", "", "Biuro")};
    sort_rows(rows, 0, true);
    // Biuro sorts before Sklep, so Adam goes last although his name comes first.
    sort_rows(rows, 2, true);
    EXPECT_EQ(full_names(rows), (std::vector<std::string>{"Artur", "Bartek", "Cezary", "Adam"}));
}

TEST(WorkerColumnWidths, GrowWithTheWindowUpToTheirLimits) {
    struct Case {
        float window_width;
        WorkerColumnWidths widths;
    };
    // From 1280 on, the three columns share the extra width: 1460 adds 180, 60 to each. At 1640
    // the last two reach 300, and the first takes the rest alone until 450: 1655 gives it 435.
    const Case cases[] = {
        {800, {300, 180, 180}},  {1280, {300, 180, 180}}, {1460, {360, 240, 240}},
        {1640, {420, 300, 300}}, {1655, {435, 300, 300}}, {1670, {450, 300, 300}},
        {2560, {450, 300, 300}},
    };
    for (const auto& c : cases) EXPECT_EQ(worker_column_widths(c.window_width), c.widths) << c.window_width;
}

TEST(CheckWorkerForm, KeepsLettersDigitsHyphenFullStopAndSpace) {
    struct Case {
        const char* text;
        const char* kept;
    };
    const Case cases[] = {
        {"Anna-Maria O'Brien, 2.", "Anna-Maria OBrien 2."},
        {"Łódź", "Łódź"},
        {"Zażółć gęślą jaźń", "Zażółć gęślą jaźń"},
        {"a\tb_c", "abc"},
        {"  Jan  ", "  Jan  "},                      // no trimming
        {"Ян Ковальчик", "Ян Ковальчик"},           // letters of other scripts
        {"١٢٣ Ⅻ ²", "١٢٣ Ⅻ ²"},                     // decimal, letter and other numbers
        {"a/b&c😀d", "abcd"},
        {"'_,", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(keep_name_characters(c.text), c.kept) << c.text;
}

}  // namespace
}  // namespace quorv::controller
