#pragma once

#include "records/records.h"
#include "report/report_types.h"

#include <cstdint>
#include <optional>

namespace quorv::report {

// The event's time when the event belongs to the report: the worker matches, the
// recorder type matches (0 takes every type; a hand-entered event counts for 513 when
// it has a marker and for 512 when it has none) and its UTC date lies in the range.
std::optional<DateTime> report_event_in_range(const Event& event, std::int64_t worker_id, std::int32_t device_type,
                                              Date date_from, Date date_to);

}  // namespace quorv::report
