#include "controller/report_rows.h"

#include "controller/row_sort.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorv::controller {
namespace {

// "HH:MM" (hours not reduced, maybe more than two digits, maybe negative) as minutes.
std::optional<std::int64_t> duration_minutes(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view hours_text = text.substr(0, colon);
    const std::string_view minutes_text = text.substr(colon + 1);
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    const auto h = std::from_chars(hours_text.data(), hours_text.data() + hours_text.size(), hours);
    const auto m = std::from_chars(minutes_text.data(), minutes_text.data() + minutes_text.size(), minutes);
    if (h.ec != std::errc() || h.ptr != hours_text.data() + hours_text.size() || m.ec != std::errc() ||
        m.ptr != minutes_text.data() + minutes_text.size() || hours_text.empty() || minutes_text.empty())
        return std::nullopt;
    const bool negative = hours_text.starts_with('-');
    return hours * 60 + (negative ? -minutes : minutes);
}

// A row's place and its sort key, which the sort moves in place of the row itself.
struct Keyed {
    std::size_t index;
    const std::string* text;
    std::optional<std::int64_t> minutes;  // durations only
};

// Durations by value; a text that is no duration after every duration, by its bytes.
bool shorter(const Keyed& a, const Keyed& b) {
    if (a.minutes && b.minutes) return *a.minutes < *b.minutes;
    if (a.minutes || b.minutes) return a.minutes.has_value();
    return *a.text < *b.text;
}

const std::string& text_key(const UiReportRow& row, int column) {
    switch (column) {
        case 0: return row.worker;
        case 1: return row.start_at;
        case 2: return row.end_at;
        case 4: return row.type_text;
        default: return row.notes;
    }
}

}  // namespace

void sort_report_rows(std::vector<UiReportRow>& rows, int column, bool ascending) {
    std::vector<Keyed> order;
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (column == 3)
            order.push_back({i, &rows[i].duration, duration_minutes(rows[i].duration)});
        else
            order.push_back({i, &text_key(rows[i], column), std::nullopt});
    }
    if (column == 3)
        std::stable_sort(order.begin(), order.end(),
                         [ascending](const Keyed& a, const Keyed& b) { return ascending ? shorter(a, b) : shorter(b, a); });
    else
        sort_rows_by_text(order, [](const Keyed& k) -> const std::string& { return *k.text; }, ascending);
    std::vector<UiReportRow> sorted;
    sorted.reserve(rows.size());
    for (const Keyed& k : order) sorted.push_back(std::move(rows[k.index]));
    rows = std::move(sorted);
}

float reports_name_column_width(float window_width) {
    if (std::isnan(window_width)) return 300.0f;
    return std::min(std::max(window_width - 1280.0f, 0.0f) + 300.0f, 450.0f);
}

}  // namespace quorv::controller
