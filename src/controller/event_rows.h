#pragma once

#include "contract/calendar_date.h"
#include "contract/row_records.h"

#include <utility>
#include <vector>

// How the events view orders and sizes the event rows and which date ranges its presets give.
namespace quorv::controller {

// Sorts stably by one column's text as UTF-8 bytes: 0 worker, 1 tag, 2 the stored time (time
// order), 3 type, 4 source, any other column the notes.
void sort_event_rows(std::vector<UiEventRow>& rows, int column, bool ascending);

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
