/*
 * Writes the report sections of several workers into one CSV, XLSX or PDF file.
 * write_worker_sections picks the format from the path, and a helper for that format calls the
 * layout's function for each worker in list order. The rows are moved into that call, so a section
 * can be made only once from a given list.
 */
#include "report/worker_sections.h"

#include "platform/atomic_file.h"
#include "report/pdf_report.h"
#include "report/xlsx_book.h"

namespace quorv::report {

namespace {

std::string csv_sections(const ReportLayout& layout, std::vector<WorkerRows> workers, const ReportRequest& request) {
    // The UTF-8 byte order mark goes in once, ahead of the first section; without workers it is
    // the whole text.
    std::string out = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < workers.size(); ++i) {
        if (i > 0) out += "\n";
        out += layout.csv(workers[i].first, std::move(workers[i].second), request);
    }
    return out;
}

MaybeError write_csv(const ReportLayout& layout, std::vector<WorkerRows> workers, const ReportRequest& request) {
    if (auto failure = platform::write_file_replacing(request.path, csv_sections(layout, std::move(workers), request)))
        return report_error(*failure);
    return std::nullopt;
}

MaybeError write_workbook(const ReportLayout& layout, std::vector<WorkerRows> workers, const ReportRequest& request,
                          std::string_view sheet_prefix) {
    XlsxBook book(request.path);
    for (auto& [name, rows] : workers) {
        XlsxSheet sheet;
        // An early return drops the book unsaved, so a failed sheet leaves the file at
        // `request.path` as it was.
        if (auto error = book.add_sheet(std::string(sheet_prefix) + name, sheet)) return error;
        if (auto error = layout.sheet(sheet, name, std::move(rows), request)) return error;
    }
    return book.save();
}

MaybeError write_pdf(const ReportLayout& layout, std::vector<WorkerRows> workers, const ReportRequest& request) {
    PdfReport pdf;
    for (std::size_t i = 0; i < workers.size(); ++i) {
        // Called between workers only, so the first section uses the page a new PdfReport begins
        // with.
        if (i > 0) pdf.next_page();
        layout.pdf(pdf, workers[i].first, std::move(workers[i].second), request);
    }
    return pdf.write(request.path);
}

}  // namespace

MaybeError write_worker_sections(const ReportLayout& layout, std::vector<WorkerRows> workers,
                                 const ReportRequest& request, std::string_view sheet_prefix) {
    const auto format = report_format_of(request.path, layout.log_text);
    if (!format) return report_error({platform::FileFailureKind::Other, std::string(layout.unsupported)});
    MaybeError error;
    switch (*format) {
        case ReportFormat::Csv:
            error = write_csv(layout, std::move(workers), request);
            break;
        case ReportFormat::Xlsx:
            error = write_workbook(layout, std::move(workers), request, sheet_prefix);
            break;
        case ReportFormat::Pdf:
            error = write_pdf(layout, std::move(workers), request);
            break;
    }
    // The file is opened only when the chosen writer returned no error.
    if (!error) open_report_file(request.path);
    return error;
}

}  // namespace quorv::report
