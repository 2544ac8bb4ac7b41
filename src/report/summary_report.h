#pragma once

#include "report/report_file.h"
#include "report/report_types.h"
#include "report/xlsx_book.h"

#include <string>
#include <vector>

namespace quorv::report {

// One line per day with its earliest start, latest end and sums, as CSV, XLSX or PDF by
// the extension of `request.path`; opens the written file.
MaybeError write_summary_report(const std::string& worker_name, std::vector<ReportRow> rows,
                                const ReportRequest& request);

// Fills one named sheet with the summary layout; also used by the combined workbook.
MaybeError write_summary_sheet(XlsxSheet& sheet, const std::string& worker_name, std::vector<ReportRow> rows,
                               Date date_from, Date date_to, unsigned date_format);

// The PDF page of the summary report.
MaybeError write_summary_pdf(const std::string& worker_name, std::vector<ReportRow> rows,
                             const ReportRequest& request);

}  // namespace quorv::report
