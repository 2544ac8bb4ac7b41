/*
 * Looks the worker up by id and hands its events and the request on to the interval calculation.
 */
#include "report/worker_report.h"

#include "common/log.h"
#include "report/intervals.h"

#include <algorithm>
#include <string>

namespace quorv::report {

Result<std::vector<ReportRow>> generate_worker_report(const WorkerEvents& events, const std::vector<Worker>& workers,
                                                      const ReportWorker& worker, const ReportRequest& request) {
    log::info("Generating report for worker: " + worker.name);
    const auto found = std::find_if(workers.begin(), workers.end(), [&](const Worker& w) { return w.id == worker.id; });
    // An unknown id ends here, before any interval is computed.
    if (found == workers.end()) return Error{"Worker not found: " + worker.name};
    log::info("Found worker ID: " + std::to_string(found->id));
    // The name passed on is the one the report asked for, not the one held in `workers`.
    return compute_worker_intervals(found->id, worker.name, events, request);
}

}  // namespace quorv::report
