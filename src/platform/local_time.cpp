#include "platform/local_time.h"

#include <ctime>

namespace quorv::platform {

LocalDateTime local_date_time(std::chrono::system_clock::time_point time) {
    namespace chr = std::chrono;
    const std::time_t seconds = chr::system_clock::to_time_t(time);
    std::tm parts{};
    if (!localtime_r(&seconds, &parts) && !gmtime_r(&seconds, &parts)) return {};
    return {chr::year(parts.tm_year + 1900) / chr::month(static_cast<unsigned>(parts.tm_mon + 1)) /
                chr::day(static_cast<unsigned>(parts.tm_mday)),
            parts.tm_hour, parts.tm_min};
}

}  // namespace quorv::platform
