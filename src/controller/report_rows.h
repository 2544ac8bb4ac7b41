#pragma once

#include "contract/row_records.h"

#include <vector>

// How the reports view orders and sizes its rows.
namespace quorv::controller {

// Sorts stably: column 0 the worker, 1 the start's sort text, 2 the end's, 3 the duration by its
// value (hours, then minutes), 4 the type, any other column the notes; texts by their UTF-8 bytes.
void sort_report_rows(std::vector<UiReportRow>& rows, int column, bool ascending);

// The name column's width for a main window `window_width` wide: 300 up to 1280, then one to one
// up to 450; 300 when the width is no number.
float reports_name_column_width(float window_width);

}  // namespace quorv::controller
