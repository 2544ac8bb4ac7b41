#include "records/row_filters.h"
#include "support/worker_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorv {
namespace {

using test::full_names;
using test::worker_row;

TEST(WorkerFilter, MatchesAnyShownFieldAfterFullUnicodeLowerCasing) {
    const std::vector<UiWorkerRow> rows{
        worker_row("Jan Kowalski", "Magazynier", "Logistyka", "00AB12CD34"),
        worker_row("Łukasz Żak", "Kierowca", "Transport"),
        worker_row("Ewa Lis", "Księgowa", "Biuro", "00FF00FF00\n0011223344"),
        worker_row("Ąda Mała", "", "Zarząd"),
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
    for (const auto& c : cases) EXPECT_EQ(full_names(filter_worker_rows(rows, c.filter)), c.shown) << c.filter;
}

TEST(WorkerFilter, KeepsTheOrderOfTheRows) {
    const std::vector<UiWorkerRow> rows{worker_row("Zenon B"), worker_row("Adam B"), worker_row("Ola C"),
                                        worker_row("Bob B")};
    EXPECT_EQ(full_names(filter_worker_rows(rows, "b")), (std::vector<std::string>{"Zenon B", "Adam B", "Bob B"}));
}

}  // namespace
}  // namespace quorv
