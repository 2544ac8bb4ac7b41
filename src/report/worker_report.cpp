#include "report/worker_report.h"

#include "common/log.h"
#include "records/display_name.h"
#include "report/intervals.h"

namespace quorv::report {

Result<std::vector<ReportRow>> generate_worker_report(const WorkerEvents& events,
                                                          const std::vector<Worker>& workers,
                                                          const std::string& worker_name,
                                                          const ReportRequest& request, std::uint32_t name_order) {
    log::info("Generating report for worker: " + worker_name);
    const Worker* found = nullptr;
    for (const Worker& worker : workers) {
        if (display_name(worker.firstName, worker.lastName, name_order) == worker_name) {
            found = &worker;
            break;
        }
    }
    if (!found) return Error{"Worker not found: " + worker_name};
    log::info("Found worker ID: " + std::to_string(found->id));
    return compute_worker_intervals(found->id, worker_name, events, request);
}

}  // namespace quorv::report
