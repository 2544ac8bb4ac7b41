#pragma once

#include "report/report_file.h"
#include "report/report_types.h"
#include "report/xlsx_book.h"

#include <string>
#include <vector>

namespace quorv::report {

class PdfReport;
struct ReportLayout;

// One line per interval, ordered by start, and the totals A, B, C and A+B+C, as CSV,
// XLSX or PDF by the extension of `request.path`; opens the written file.
MaybeError write_detailed_report(const std::string& worker_name, std::vector<ReportRow> rows,
                                 const ReportRequest& request);

// The detailed report of one worker in each format.
const ReportLayout& detailed_layout();

MaybeError write_detailed_sheet(XlsxSheet& sheet, const std::string& worker_name, std::vector<ReportRow> rows,
                                const ReportRequest& request);

// The detailed report's pages of one worker.
void add_detailed_pdf(PdfReport& pdf, const std::string& worker_name, std::vector<ReportRow> rows,
                      const ReportRequest& request);

// Stable, earliest start first.
void sort_by_start(std::vector<ReportRow>& rows);

// Karta, Data, Od, Do, Aktywność, Czas trwania, Uwagi.
std::vector<std::string> detailed_line(const ReportRow& row, unsigned date_format);

}  // namespace quorv::report
