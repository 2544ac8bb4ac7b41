#pragma once

#include "common/result.h"
#include "records/records.h"
#include "report/report_types.h"
#include "report/worker_events.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorv::report {

// One worker's report rows. The worker is the first of `workers` (table order) whose
// display name in `name_order` equals `worker_name` exactly; `events` are the events of
// the database as the last reload read them. Nothing is read from or written to the
// database here.
Result<std::vector<ReportRow>> generate_worker_report(const WorkerEvents& events,
                                                          const std::vector<Worker>& workers,
                                                          const std::string& worker_name,
                                                          const ReportRequest& request, std::uint32_t name_order);

}  // namespace quorv::report
