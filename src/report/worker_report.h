#pragma once

#include "common/result.h"
#include "records/records.h"
#include "report/report_types.h"
#include "report/worker_events.h"

#include <vector>

namespace quorv::report {

// One worker's report rows, under the worker's name. The worker is the one of `workers` with the
// worker's id, so two workers of one name each get their own; `events` are the events of the
// database as the last reload read them. Nothing is read from or written to the database here.
Result<std::vector<ReportRow>> generate_worker_report(const WorkerEvents& events, const std::vector<Worker>& workers,
                                                      const ReportWorker& worker, const ReportRequest& request);

}  // namespace quorv::report
