/*
 * Chooses the detailed layout for report kind 1 and the summary layout for any other, then passes
 * all workers on in one call.
 */
#include "report/combined_report.h"

#include "report/detailed_report.h"
#include "report/summary_report.h"
#include "report/worker_sections.h"

namespace quorv::report {

MaybeError write_combined_report(std::vector<WorkerRows> workers, const ReportRequest& request) {
    const ReportLayout& layout = request.report_kind == 1 ? detailed_layout() : summary_layout();
    return write_worker_sections(layout, std::move(workers), request, "");
}

}  // namespace quorv::report
