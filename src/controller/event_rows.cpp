/*
 * Computes the events table's column widths and the widest date preset.
 */
#include "controller/event_rows.h"

#include <algorithm>

namespace quorv::controller {

EventColumnWidths event_column_widths(float window_width) {
    // Up to 1280 the widths are 300 and 200; at 1480 extra is 200, giving 50 + 300 + 100 = 450 and
    // 250, the maximum.
    const float extra = std::max(window_width - 1280.0f, 0.0f);
    const float half_shared = std::min(extra, 100.0f) * 0.5f;
    const float worker_only = std::min(std::max(extra - 100.0f, 0.0f), 100.0f);
    return {(half_shared + 300.0f) + worker_only, half_shared + 200.0f};
}

std::pair<Date, Date> all_dates_range() { return {Date{1, 1, 2000}, Date{31, 12, 2099}}; }

}  // namespace quorv::controller
