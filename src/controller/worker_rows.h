#pragma once

#include <string>
#include <string_view>

// How the workers view sizes its columns and checks the names typed (the filter is filter_worker_rows,
// the order sort_rows).
namespace quorv::controller {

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
