#pragma once

#include <chrono>
#include <functional>

namespace quorv::platform {

// Where handlers read the current time; tests pass a fixed one.
using Clock = std::function<std::chrono::system_clock::time_point()>;

struct LocalDateTime {
    std::chrono::year_month_day date;
    int hour = 0;
    int minute = 0;
};

// The local date and time at `time`; the UTC ones when the local offset cannot be determined.
LocalDateTime local_date_time(std::chrono::system_clock::time_point time);

}  // namespace quorv::platform
