// The events view's header sorts over the prepared events give the order sort_rows gives the rows.
#include "records/row_order.h"
#include "ui_update/prepared_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quorv {
namespace {

// Both ways of sorting get these same texts, so a column ordered by its displayed text compares
// equal strings on either side.
const EventRowTexts kTexts{"Pocz./wznowienie pracy", "Koniec pracy", "Początek przerwy", "Wyj. służbowe",
                           "Start/Stop",             "Dodane ręcznie", "Usunięte ręcznie"};

// Ids are unique in the list below, which lets a sorted result be compared by ids alone. The
// connection is fixed at 2, and only the alias may be left out.
Event event(std::int64_t id, std::string when, std::string worker, std::string tag, std::string source,
            std::string type, std::string marker, int model, std::string alias = {}) {
    Event e;
    e.id = id;
    e.dateTime = std::move(when);
    e.temp_workerName = std::move(worker);
    e.temp_tag = std::move(tag);
    e.eventSource = std::move(source);
    e.eventType = std::move(type);
    e.eventMarker = std::move(marker);
    e.temp_device_model = model;
    e.temp_device_connection = 2;
    e.temp_device_alias = std::move(alias);
    return e;
}

// Newest first, with equal times, struck-through (deleted) and hand-made events, two recorders,
// a system event, no worker and the empty tag number.
const std::vector<Event> kNewestFirst{
    event(1, "2026-03-05T07:00:00Z", "Anna Nowak", "A1", "USB", "RFID", "Start", 513, "Hala"),
    event(2, "2026-03-05T07:00:00Z", "Jan Kowalski", "B2", "USB", "RFID", "Stop", 512),
    event(3, "2026-03-04T09:00:00Z", "Anna Nowak", "A1", "DELETED", "RFID", "Start", 513, "Hala"),
    event(4, "2026-03-04T08:00:00Z", "", "0000000000", "USB", "PowerON", "", 513),
    event(5, "2026-03-03T08:00:00Z", "Anna Nowak", "A1", "APP", "RFID", "NA", -1),
    event(6, "2026-03-03T08:00:00Z", "Jan Kowalski", "B2", "USB", "RFID", "Break", 513, "Hala"),
    event(7, "2026-03-02T08:00:00Z", "Łukasz Żak", "C3", "DELETED", "RFID", "Remote", 512),
    event(8, "2026-03-01T08:00:00Z", "Anna Nowak", "", "USB", "RFID", "Start", 512),
};

// Moving the first three events to the end gives ids 4 to 8, then 1, 2, 3. A sort that assumed the
// events came newest first would pass on the original list and fail on this one.
std::vector<Event> out_of_time_order() {
    std::vector<Event> events = kNewestFirst;
    std::rotate(events.begin(), events.begin() + 3, events.end());
    return events;
}

// Comparing ids instead of whole rows makes a failure print the two orders directly.
std::vector<std::string> ids_of_rows(const std::vector<UiEventRow>& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.id);
    return ids;
}

// The sorts are added in list order, and that sequence decides how columns rank and which entry
// for a repeated column counts.
RowOrder order_of(const std::vector<ColumnSort>& sorts) {
    RowOrder order;
    for (const ColumnSort& sort : sorts) order.add(sort);
    return order;
}

// Sorts each set of positions in two ways and expects the same ids: building the rows and sorting
// those, or sorting the positions and building rows afterwards. Exact equality covers ties too:
// events 1 and 2 share one time, so both ways must leave them in the same relative order.
TEST(EventSort, PositionsTakeTheOrderOfTheRowsSortedByTheirTexts) {
    const std::vector<std::vector<ColumnSort>> orders = {
        {{0, true}},  {{0, false}}, {{1, true}},  {{1, false}}, {{2, true}}, {{2, false}}, {{3, true}},
        {{3, false}}, {{4, true}},  {{4, false}}, {{5, true}},  {{5, false}}, {{9, true}},
        {{2, true}, {0, false}},  // by worker, ties by time
        {{3, true}, {4, true}, {1, false}},
        {{0, true}, {0, false}},  // the same column again: only the last counts
    };
    const struct {
        const char* what;
        std::vector<Event> events;
    } lists[] = {{"newest first", kNewestFirst}, {"out of time order", out_of_time_order()}};
    for (const auto& list : lists) {
        const PreparedEvents prepared(list.events, 0);
        // Every event in the events' order, and every other one from the last.
        std::vector<std::uint32_t> all(list.events.size());
        for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
        std::vector<std::uint32_t> some;
        // With eight events this gives positions 7, 5, 3, 1: a subset in reverse order, as opposed
        // to the full ascending run in all. The bound of 2 keeps the unsigned i from wrapping
        // below zero.
        for (std::uint32_t i = static_cast<std::uint32_t>(all.size()); i >= 2; i -= 2) some.push_back(i - 1);
        for (const auto& positions : {all, some}) {
            for (const auto& sorts : orders) {
                std::vector<UiEventRow> rows;
                // The expected side: rows are made in the order of positions before sorting, so
                // ties start from the same sequence as on the other side.
                for (const std::uint32_t position : positions) rows.push_back(prepared.row(position, kTexts));
                sort_rows(rows, order_of(sorts));
                // A copy, because sort reorders its argument and positions is needed unchanged for
                // the next order.
                std::vector<std::uint32_t> sorted = positions;
                prepared.sort(sorted, order_of(sorts), kTexts);
                std::vector<UiEventRow> sorted_rows;
                // Rows are built only after sorting here, so their sequence comes from the
                // positions alone.
                for (const std::uint32_t position : sorted) sorted_rows.push_back(prepared.row(position, kTexts));
                EXPECT_EQ(ids_of_rows(sorted_rows), ids_of_rows(rows))
                    << list.what << ", " << positions.size() << " positions, first column " << sorts.front().column
                    << (sorts.front().ascending ? " ascending" : " descending") << ", " << sorts.size() << " sorts";
            }
        }
    }
}

}  // namespace
}  // namespace quorv
