#pragma once

#include "report/report_file.h"
#include "report/report_types.h"

#include <string>
#include <vector>

namespace quorv::report {

// One XLSX workbook, whatever the path's extension, with one summary sheet per worker
// named after the worker (cut to 31 bytes), in the order given; opens the written file.
MaybeError write_combined_report(std::vector<WorkerRows> workers, const std::string& path, Date date_from,
                                 Date date_to, unsigned date_format);

}  // namespace quorv::report
