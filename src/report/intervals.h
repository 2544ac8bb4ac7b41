#pragma once

#include "records/records.h"
#include "report/report_types.h"
#include "report/worker_events.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorv::report {

// Turns one worker's events into work, break and remote intervals with their error and
// warning remarks: marker rules for model 513, swipe pairing for model 512, nothing for
// any other model, from the worker's events in `events`.
std::vector<ReportRow> compute_worker_intervals(std::int64_t worker_id, const std::string& worker_name,
                                                const WorkerEvents& events, const ReportRequest& request);

// A day's total for the summary report: work, plus breaks capped at `break_time`
// minutes (none below 0) when counted, plus business exits when counted.
Duration day_total(Duration work, Duration breaks, Duration remote, bool count_break, bool count_remote,
                   std::int32_t break_time);

}  // namespace quorv::report
