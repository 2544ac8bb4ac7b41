#pragma once

#include "records/row_records.h"

#include <string>
#include <string_view>
#include <vector>

// How the workers view orders and sizes the worker rows (the filter is filter_worker_rows).
namespace quorv::controller {

// Sorts stably by one column's text compared as UTF-8 bytes: 0 name, 1 position, 2 department,
// any other column the tags. Descending keeps equal rows in their previous order too.
void sort_worker_rows(std::vector<UiWorkerRow>& rows, int column, bool ascending);

struct WorkerColumnWidths {
    float name = 0;
    float position = 0;
    float department = 0;

    bool operator==(const WorkerColumnWidths&) const = default;
};

// The name, position and department column widths for a main window `window_width` wide.
WorkerColumnWidths worker_column_widths(float window_width);

// The text with only letters, digits, "-", "." and spaces left, in their order.
std::string keep_name_characters(std::string_view text);

}  // namespace quorv::controller
