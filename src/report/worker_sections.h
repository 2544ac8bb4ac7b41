#pragma once

#include "report/report_file.h"
#include "report/report_types.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorv::report {

class PdfReport;
class XlsxSheet;

// One kind of report (summary or detailed): one worker's report in each of the three formats.
struct ReportLayout {
    std::string_view log_text;     // logged before the path and its extension
    std::string_view unsupported;  // the error of an extension that names no format
    // The worker's CSV lines, without the byte order mark.
    std::string (*csv)(const std::string& worker_name, std::vector<ReportRow> rows, const ReportRequest& request);
    // Fills the worker's named sheet.
    MaybeError (*sheet)(XlsxSheet& sheet, const std::string& worker_name, std::vector<ReportRow> rows,
                        const ReportRequest& request);
    // The worker's pages, from the top of the current page.
    void (*pdf)(PdfReport& pdf, const std::string& worker_name, std::vector<ReportRow> rows,
                const ReportRequest& request);
};

// The workers' reports one after another in one file, in the format of `request.path`'s extension:
// the CSV sections after one byte order mark with an empty line between them; one sheet per worker
// named `sheet_prefix` and the worker's name; the PDF sections each from a new page. Each section
// is the worker's report as a file of its own holds it. Opens the written file.
MaybeError write_worker_sections(const ReportLayout& layout, std::vector<WorkerRows> workers,
                                 const ReportRequest& request, std::string_view sheet_prefix);

}  // namespace quorv::report
