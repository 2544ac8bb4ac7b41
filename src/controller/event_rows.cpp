#include "controller/event_rows.h"

#include "controller/row_sort.h"

#include <algorithm>
#include <string>

namespace quorv::controller {
namespace {

const std::string& sort_key(const UiEventRow& row, int column) {
    switch (column) {
        case 0: return row.worker;
        case 1: return row.tag;
        case 2: return row.occurred_at;
        case 3: return row.type_text;
        case 4: return row.source_text;
        default: return row.notes;
    }
}

}  // namespace

void sort_event_rows(std::vector<UiEventRow>& rows, int column, bool ascending) {
    sort_rows_by_text(rows, [column](const UiEventRow& row) -> const std::string& { return sort_key(row, column); },
                      ascending);
}

EventColumnWidths event_column_widths(float window_width) {
    const float extra = std::max(window_width - 1280.0f, 0.0f);
    const float half_shared = std::min(extra, 100.0f) * 0.5f;
    const float worker_only = std::min(std::max(extra - 100.0f, 0.0f), 100.0f);
    return {(half_shared + 300.0f) + worker_only, half_shared + 200.0f};
}

std::pair<Date, Date> all_dates_range() { return {Date{1, 1, 2000}, Date{31, 12, 2099}}; }

}  // namespace quorv::controller
