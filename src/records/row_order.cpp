/*
 * Sorts table rows by a remembered list of header sorts. A RowOrder collects the sorts, a key
 * function picks the text of a column, and sort_by_order applies them all in one stable sort of
 * row positions before it moves the rows. Worker, tag and event rows compare plain texts, while
 * report rows compare the duration column by its value in minutes.
 */
#include "records/row_order.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

namespace quorv {
namespace {

const std::string& worker_key(const UiWorkerRow& row, int column) {
    switch (column) {
        case 0: return row.full_name;
        case 1: return row.position;
        case 2: return row.department;
        default: return row.tags;
    }
}

const std::string& tag_key(const UiTagRow& row, int column) { return column == 0 ? row.tag : row.worker; }

const std::string& report_key(const UiReportRow& row, int column) {
    switch (column) {
        case 0: return row.worker;
        case 1: return row.start_at;
        case 2: return row.end_at;
        case 3: return row.duration;
        case 4: return row.type_text;
        default: return row.notes;
    }
}

// "HH:MM" (hours not reduced, maybe more than two digits, maybe negative) as minutes.
std::optional<std::int64_t> duration_minutes(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view hours_text = text.substr(0, colon);
    const std::string_view minutes_text = text.substr(colon + 1);
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    // from_chars stops at the first character it can't use, so the checks below also require that
    // each part was read to its end: "8:3x" is no duration.
    const auto h = std::from_chars(hours_text.data(), hours_text.data() + hours_text.size(), hours);
    const auto m = std::from_chars(minutes_text.data(), minutes_text.data() + minutes_text.size(), minutes);
    if (h.ec != std::errc() || h.ptr != hours_text.data() + hours_text.size() || m.ec != std::errc() ||
        m.ptr != minutes_text.data() + minutes_text.size() || hours_text.empty() || minutes_text.empty())
        return std::nullopt;
    // Read from the text, because "-0" parses to plain 0 and would lose the sign. "-0:30" gives 0
    // * 60 - 30 = -30, and "-1:30" gives -60 - 30 = -90.
    const bool negative = hours_text.starts_with('-');
    return hours * 60 + (negative ? -minutes : minutes);
}

// Sorts row positions stably by `compare(a, b, column)` (negative, 0 or positive) over the order's
// columns, newest first, then moves the rows into that order.
template <class Row, class Compare>
void sort_by_order(std::vector<Row>& rows, const RowOrder& order, Compare compare) {
    if (order.empty() || rows.size() < 2) return;
    std::vector<std::size_t> positions(rows.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    const auto& sorts = order.sorts();
    // A single pass over the newest sort first, with older ones deciding ties, gives the same
    // order as running each sort in turn. Equal rows keep their incoming order because the sort is
    // stable.
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        for (auto sort = sorts.rbegin(); sort != sorts.rend(); ++sort) {
            const int c = compare(a, b, sort->column);
            if (c != 0) return sort->ascending ? c < 0 : c > 0;
        }
        return false;
    });
    // Rows move only after the sort has ended, since `compare` reads them through their original
    // positions. Each position occurs once, so no row is moved from twice.
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (std::size_t position : positions) sorted.push_back(std::move(rows[position]));
    rows = std::move(sorted);
}

// std::string compares its bytes as unsigned char: the UTF-8 byte order.
template <class Row, class Key>
void sort_by_text(std::vector<Row>& rows, const RowOrder& order, Key key) {
    sort_by_order(rows, order, [&](std::size_t a, std::size_t b, int column) {
        return key(rows[a], column).compare(key(rows[b], column));
    });
}

}  // namespace

const std::string& event_sort_key(const UiEventRow& row, int column) {
    switch (column) {
        case 0: return row.worker;
        case 1: return row.tag;
        case 2: return row.occurred_at;
        case 3: return row.type_text;
        case 4: return row.source_text;
        default: return row.notes;
    }
}

void RowOrder::add(ColumnSort sort) {
    // Dropping the earlier sort of the same column keeps at most one entry per column, so repeated
    // header clicks don't make the list grow.
    std::erase_if(sorts_, [&](const ColumnSort& earlier) { return earlier.column == sort.column; });
    sorts_.push_back(sort);
}

void sort_rows(std::vector<UiWorkerRow>& rows, const RowOrder& order) { sort_by_text(rows, order, worker_key); }

void sort_rows(std::vector<UiTagRow>& rows, const RowOrder& order) { sort_by_text(rows, order, tag_key); }

void sort_rows(std::vector<UiEventRow>& rows, const RowOrder& order) { sort_by_text(rows, order, event_sort_key); }

void sort_rows(std::vector<UiReportRow>& rows, const RowOrder& order) {
    std::vector<std::optional<std::int64_t>> minutes;
    const auto& sorts = order.sorts();
    // Durations are parsed once per row, not in each comparison, and only when column 3 takes
    // part. Otherwise `minutes` stays empty and must not be indexed; the column test that comes
    // first in the comparison guarantees this.
    if (std::any_of(sorts.begin(), sorts.end(), [](const ColumnSort& s) { return s.column == 3; })) {
        minutes.reserve(rows.size());
        for (const UiReportRow& row : rows) minutes.push_back(duration_minutes(row.duration));
    }
    sort_by_order(rows, order, [&](std::size_t a, std::size_t b, int column) {
        // With one unreadable duration, that row counts as the greater, so it comes last when
        // ascending and first when descending. With two, the texts are compared below.
        if (column == 3 && (minutes[a] || minutes[b])) {
            if (!minutes[a]) return 1;
            if (!minutes[b]) return -1;
            return *minutes[a] < *minutes[b] ? -1 : (*minutes[b] < *minutes[a] ? 1 : 0);
        }
        return report_key(rows[a], column).compare(report_key(rows[b], column));
    });
}

}  // namespace quorv
