/*
 * Turns a window width into a column width held between two fixed bounds.
 */
#include "controller/report_rows.h"

#include <algorithm>
#include <cmath>

namespace quorv::controller {

float reports_name_column_width(float window_width) {
    // A NaN would pass through both comparisons below and come out as the width.
    if (std::isnan(window_width)) return 300.0f;
    // 1350 gives 70 + 300 = 370.
    return std::min(std::max(window_width - 1280.0f, 0.0f) + 300.0f, 450.0f);
}

}  // namespace quorv::controller
