#include "controller/worker_rows.h"
#include "db/row_filters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorv::controller {
namespace {

UiWorkerRow worker(std::string name, std::string position = {}, std::string department = {},
                   std::string tags = {}) {
    UiWorkerRow row;
    row.full_name = std::move(name);
    row.position = std::move(position);
    row.department = std::move(department);
    row.tags = std::move(tags);
    return row;
}

std::vector<std::string> names(const std::vector<UiWorkerRow>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.full_name);
    return out;
}

TEST(WorkerFilter, MatchesAnyShownFieldAfterFullUnicodeLowerCasing) {
    const std::vector<UiWorkerRow> rows{
        worker("Jan Kowalski", "Magazynier", "Logistyka", "00AB12CD34"),
        worker("Łukasz Żak", "Kierowca", "Transport"),
        worker("Ewa Lis", "Księgowa", "Biuro", "00FF00FF00\n0011223344"),
        worker("Ąda Mała", "", "Zarząd"),
    };
    struct Case {
        const char* filter;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"", {"Jan Kowalski", "Łukasz Żak", "Ewa Lis", "Ąda Mała"}},
        {"KOWAL", {"Jan Kowalski"}},
        {"jan", {"Jan Kowalski"}},                       // the first name alone, through the display name
        {"ł", {"Łukasz Żak", "Ąda Mała"}},               // Ł folds to ł
        {"ŁUKASZ", {"Łukasz Żak"}},
        {"l", {"Jan Kowalski", "Ewa Lis"}},              // never an ł
        {"a", {"Jan Kowalski", "Łukasz Żak", "Ewa Lis", "Ąda Mała"}},
        {"ą", {"Ąda Mała"}},                             // Ą folds to ą
        {"ab12cd", {"Jan Kowalski"}},                    // a tag number typed in small letters
        {"0011223344", {"Ewa Lis"}},                     // the second of two tags
        {"transport", {"Łukasz Żak"}},                   // the department
        {"księg", {"Ewa Lis"}},                          // the position
        {"\n", {"Ewa Lis"}},                             // the line feed between two tags
        {"nikt", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(names(db::filter_worker_rows(rows, c.filter)), c.shown) << c.filter;
}

TEST(WorkerFilter, KeepsTheOrderOfTheRows) {
    const std::vector<UiWorkerRow> rows{worker("Zenon B"), worker("Adam B"), worker("Ola C"), worker("Bob B")};
    EXPECT_EQ(names(db::filter_worker_rows(rows, "b")), (std::vector<std::string>{"Zenon B", "Adam B", "Bob B"}));
}

TEST(WorkerSort, ComparesUtf8BytesStablyInBothDirections) {
    struct Case {
        const char* name;
        std::vector<UiWorkerRow> rows;
        int column;
        bool ascending;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"capitals, then small letters, then letters with diacritics",
         {worker("Łukasz"), worker("adam"), worker("Zenon")}, 0, true, {"Zenon", "adam", "Łukasz"}},
        {"a prefix first, an empty text before all",
         {worker("Anna"), worker("Ann"), worker("")}, 0, true, {"", "Ann", "Anna"}},
        // U+FF5E (EF BD 9E) before U+1F600 (F0 9F 98 80) in UTF-8; UTF-16 (FF5E vs D83D) would swap them
        {"UTF-8 order where UTF-16 order differs",
         {worker("\xF0\x9F\x98\x80"), worker("\xEF\xBD\x9E")}, 0, true, {"\xEF\xBD\x9E", "\xF0\x9F\x98\x80"}},
        {"descending keeps ties in their order",
         {worker("p1", "B"), worker("p2", "A"), worker("p3", "B"), worker("p4", "C"), worker("p5", "A")}, 1, false,
         {"p4", "p1", "p3", "p2", "p5"}},
        {"ascending keeps ties in their order",
         {worker("p1", "", "B"), worker("p2", "", "A"), worker("p3", "", "B")}, 2, true, {"p2", "p1", "p3"}},
        {"an empty position first",
         {worker("p1", "Szef"), worker("p2", ""), worker("p3", "Adm")}, 1, true, {"p2", "p3", "p1"}},
    };
    for (auto c : cases) {
        sort_worker_rows(c.rows, c.column, c.ascending);
        EXPECT_EQ(names(c.rows), c.order) << c.name;
    }
}

TEST(WorkerSort, AnyOtherColumnSortsByTags) {
    for (int column : {3, 7, -1}) {
        std::vector<UiWorkerRow> rows{worker("p1", "A", "A", "03"), worker("p2", "B", "B", "01"),
                                      worker("p3", "C", "C", "02")};
        sort_worker_rows(rows, column, true);
        EXPECT_EQ(names(rows), (std::vector<std::string>{"p2", "p3", "p1"})) << column;
    }
}

TEST(WorkerSort, ADepartmentSortAfterANameSortKeepsNamesInOrderWithinADepartment) {
    std::vector<UiWorkerRow> rows{worker("Cezary", "", "Biuro"), worker("Adam", "", "Sklep"),
                                  worker("Bartek", "", "Biuro"), worker("Artur", "", "Biuro")};
    sort_worker_rows(rows, 0, true);
    sort_worker_rows(rows, 2, true);
    EXPECT_EQ(names(rows), (std::vector<std::string>{"Artur", "Bartek", "Cezary", "Adam"}));
}

TEST(WorkerColumnWidths, GrowWithTheWindowUpToTheirLimits) {
    struct Case {
        float window_width;
        WorkerColumnWidths widths;
    };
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
