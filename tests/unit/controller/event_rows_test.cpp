/*
 * Checks what the events table is built from: the row order, the column widths, the shortened
 * labels and the local reading of a clock instant. Rows are built in memory and compared by their
 * ids, so a wrong order shows up as a list of ids. Nothing here opens a window or a database.
 */
#include "controller/event_rows.h"
#include "records/row_order.h"
#include "platform/local_time.h"
#include "controller/shorten_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorv::controller {
namespace {

namespace chr = std::chrono;

UiEventRow row(std::string id, std::string worker, std::string occurred_at, std::string notes = {}) {
    UiEventRow r;
    r.id = std::move(id);
    r.worker = std::move(worker);
    r.occurred_at = std::move(occurred_at);
    r.notes = std::move(notes);
    return r;
}

std::vector<std::string> ids(const std::vector<UiEventRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.id);
    return out;
}

// In bytes "-" (2D) comes before "A" (41), and "Ł" starts with C5, after both. Plain "Anna"
// precedes the struck one because "n" (6E) is below CC, the first byte of U+0336. Columns 9 and -1
// sort by the notes.
TEST(EventRows, SortIsStableInUtf8ByteOrderByTheColumnsKey) {
    const std::vector<UiEventRow> rows = {
        row("1", "Łukasz Żak", "2025-01-02T08:00:00Z", "Dodane ręcznie"),
        row("2", "--", "2024-12-31T09:00:00Z"),
        row("3", "A\u0336n\u0336n\u0336a\u0336", "2025-01-02T07:00:00Z", "Usunięte ręcznie"),
        row("4", "Anna", "2025-01-02T10:00:00Z"),
        row("5", "--", "2025-01-03T09:00:00Z"),
    };
    const struct {
        int column;
        bool ascending;
        std::vector<std::string> expected;
    } cases[] = {
        {0, true, {"2", "5", "4", "3", "1"}},   // "--" first, the struck-through name after the plain one
        {0, false, {"1", "3", "4", "2", "5"}},  // equal keys keep their order descending too
        {2, true, {"2", "3", "1", "4", "5"}},   // the stored time, oldest first
        {5, true, {"2", "4", "5", "1", "3"}},   // notes: "" first
        {9, true, {"2", "4", "5", "1", "3"}},
        {-1, false, {"3", "1", "2", "4", "5"}},
    };
    for (const auto& c : cases) {
        // Each case sorts a fresh copy, else ties would keep the order of the case before.
        auto sorted = rows;
        sort_rows(sorted, c.column, c.ascending);
        EXPECT_EQ(ids(sorted), c.expected) << c.column << " " << c.ascending;
    }
}

// Above 1280 both columns share the growth evenly until the source reaches 250: 1330 adds 25 to
// each. From 1380 the worker column takes all of it, 50 more at 1430, up to 450.
TEST(EventRows, ColumnWidthsGrowWithTheWindowUpTo1480) {
    const struct {
        float window, worker, source;
    } cases[] = {{800, 300, 200}, {1280, 300, 200}, {1330, 325, 225}, {1380, 350, 250},
                 {1430, 400, 250}, {1480, 450, 250}, {2560, 450, 250}};
    for (const auto& c : cases)
        EXPECT_EQ(event_column_widths(c.window), (EventColumnWidths{c.worker, c.source})) << c.window;
}

// Up to 28 characters stay whole; 29 become 27 and the ellipsis, 28 again. The Polish letters take
// two bytes each, so a cut by bytes would come too early.
TEST(ShortenLabel, CutsByCharactersNotBytes) {
    const std::string polish_30 = "ąęółśżźćńąęółśżźćńąęółśżźćńąęó";
    const struct {
        std::string text, expected;
    } cases[] = {
        {"", ""},
        {std::string(28, 'a'), std::string(28, 'a')},
        {std::string(29, 'a'), std::string(27, 'a') + "…"},
        {polish_30, "ąęółśżźćńąęółśżźćńąęółśżźćń…"},
    };
    for (const auto& c : cases) EXPECT_EQ(shorten_label(c.text), c.expected) << c.text;
}

TEST(LocalTime, TakesTheLocalDateAndTime) {
    // The tests run with TZ=Europe/Warsaw.
    const auto at = chr::sys_days(chr::year(2025) / 2 / 28) + chr::hours(23) + chr::minutes(30);
    // Warsaw is an hour ahead of UTC in February, so 23:30 on the 28th is 00:30 on 1 March: the
    // date must roll over with the hour.
    const platform::LocalDateTime local = platform::local_date_time(at);
    EXPECT_EQ(local.date, chr::year(2025) / 3 / 1);
    EXPECT_EQ(local.hour, 0);
    EXPECT_EQ(local.minute, 30);
}

}  // namespace
}  // namespace quorv::controller
