#pragma once

// How the reports view sizes its name column (the order of its rows is sort_rows).
namespace quorv::controller {

// The name column's width for a main window `window_width` wide: 300 up to 1280, then one to one
// up to 450; 300 when the width is no number.
float reports_name_column_width(float window_width);

}  // namespace quorv::controller
