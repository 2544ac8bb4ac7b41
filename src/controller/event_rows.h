#pragma once

#include "contract/calendar_date.h"

#include <utility>

// How the events view sizes its columns and which date ranges its presets give (the order of its
// rows is sort_rows).
namespace quorv::controller {

struct EventColumnWidths {
    float worker = 0;  // events_col_width_b
    float source = 0;  // events_col_width_a

    bool operator==(const EventColumnWidths&) const = default;
};

// The worker and source column widths for a main window `window_width` wide.
EventColumnWidths event_column_widths(float window_width);

// 1 January 2000 to 31 December 2099.
std::pair<Date, Date> all_dates_range();

}  // namespace quorv::controller
