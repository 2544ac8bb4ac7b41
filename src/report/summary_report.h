#pragma once

#include "report/report_file.h"
#include "report/report_types.h"
#include "report/xlsx_book.h"

#include <string>
#include <vector>

namespace quorv::report {

class PdfReport;
struct ReportLayout;

// One line per day with its earliest start, latest end, sums and total, as CSV, XLSX or PDF by
// the extension of `request.path`; opens the written file. Every total, the day's included, counts
// breaks and business exits by the request's rule (day_total).
MaybeError write_summary_report(const std::string& worker_name, std::vector<ReportRow> rows,
                                const ReportRequest& request);

// The summary report of one worker in each format.
const ReportLayout& summary_layout();

// Fills one named sheet with the summary layout.
MaybeError write_summary_sheet(XlsxSheet& sheet, const std::string& worker_name, std::vector<ReportRow> rows,
                               const ReportRequest& request);

// The summary report's pages of one worker.
void add_summary_pdf(PdfReport& pdf, const std::string& worker_name, std::vector<ReportRow> rows,
                     const ReportRequest& request);

}  // namespace quorv::report
