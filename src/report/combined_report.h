#pragma once

#include "report/report_file.h"
#include "report/report_types.h"

#include <vector>

namespace quorv::report {

// The reports of several workers in one file, of the request's kind and in the format of its
// path's extension: each worker's report as a file of its own holds it, one after another (in a
// workbook one sheet per worker, named after the worker); opens the written file.
MaybeError write_combined_report(std::vector<WorkerRows> workers, const ReportRequest& request);

}  // namespace quorv::report
