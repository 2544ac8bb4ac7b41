#pragma once

#include "report/report_file.h"
#include "report/report_types.h"
#include "report/xlsx_book.h"

#include <string>
#include <vector>

namespace quorv::report {

// One line per interval, ordered by start, and the totals A, B, C and A+B+C, as CSV,
// XLSX or PDF by the extension of `request.path`; opens the written file.
MaybeError write_detailed_report(const std::string& worker_name, std::vector<ReportRow> rows,
                                 const ReportRequest& request);

MaybeError write_detailed_sheet(XlsxSheet& sheet, const std::string& worker_name, std::vector<ReportRow> rows,
                                Date date_from, Date date_to, unsigned date_format);

// The PDF page of the detailed report; `rows` are in start order.
MaybeError write_detailed_pdf(const std::string& worker_name, const std::vector<ReportRow>& rows,
                              const ReportRequest& request);

// Stable, earliest start first.
void sort_by_start(std::vector<ReportRow>& rows);

// Karta, Data, Od, Do, Aktywność, Czas trwania, Uwagi.
std::vector<std::string> detailed_line(const ReportRow& row, unsigned date_format);

}  // namespace quorv::report
