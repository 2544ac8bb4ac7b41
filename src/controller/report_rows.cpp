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

// Durations by value; a text that is no duration after every duration, by its bytes.
bool shorter(const UiReportRow& a, const UiReportRow& b) {
    const auto left = duration_minutes(a.duration);
    const auto right = duration_minutes(b.duration);
    if (left && right) return *left < *right;
    if (left || right) return left.has_value();
    return a.duration < b.duration;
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
    if (column == 3) {
        std::stable_sort(rows.begin(), rows.end(), [ascending](const UiReportRow& a, const UiReportRow& b) {
            return ascending ? shorter(a, b) : shorter(b, a);
        });
        return;
    }
    sort_rows_by_text(rows, [column](const UiReportRow& row) -> const std::string& { return text_key(row, column); },
                      ascending);
}

float reports_name_column_width(float window_width) {
    if (std::isnan(window_width)) return 300.0f;
    return std::min(std::max(window_width - 1280.0f, 0.0f) + 300.0f, 450.0f);
}

}  // namespace quorv::controller
