/*
 * Builds one worker's summary as CSV text or as an XLSX sheet, and joins both with the PDF pages
 * into the layout that write_worker_sections calls. In each format the day lines come from
 * prepare_summary_days. A report on a single worker takes the same path as one on several:
 * write_summary_report passes a list of one.
 */
#include "report/summary_report.h"

#include "report/day_summary.h"
#include "report/report_format.h"
#include "report/worker_sections.h"

namespace quorv::report {

namespace {

std::string summary_csv(const std::string& worker_name, std::vector<ReportRow> rows, const ReportRequest& request) {
    const unsigned date_format = request.date_format;
    std::string out = "Pracownik: " + worker_name + " Okres: " + format_report_date(request.date_from, date_format) +
                      " - " + format_report_date(request.date_to, date_format) + "\n";
    out += "Od;Do;Czas pracy;Czas przerw;Czas wyjść służbowych;Całkowity czas pracy;Uwagi;\n";
    for (const SummaryDay& day : prepare_summary_days(std::move(rows), request)) {
        const DaySummary& s = day.summary;
        // Seven fields in the order of the title line; each of them, the last too, ends with a
        // semicolon as the titles do. No sum line follows the days in this format.
        for (const std::string& field :
             {date_time_text(day.span.first_start, date_format), date_time_text(day.span.last_end, date_format),
              duration_text(s.work), duration_text(s.breaks), duration_text(s.remote), duration_text(day.total),
              s.remarks})
            out += field + ";";
        out += "\n";
    }
    return out;
}

}  // namespace

const ReportLayout& summary_layout() {
    // Made on the first call and kept for the program's life, so callers may hold the reference.
    static const ReportLayout layout{"Generating report file: ", "Unsupported file extension for report generation",
                                     summary_csv, write_summary_sheet, add_summary_pdf};
    return layout;
}

MaybeError write_summary_report(const std::string& worker_name, std::vector<ReportRow> rows,
                                const ReportRequest& request) {
    // Filled by emplace_back so that the rows are moved in; an initializer list would copy them.
    std::vector<WorkerRows> worker;
    worker.emplace_back(worker_name, std::move(rows));
    return write_worker_sections(summary_layout(), std::move(worker), request, "Raport ");
}

MaybeError write_summary_sheet(XlsxSheet& sheet, const std::string& worker_name, std::vector<ReportRow> rows,
                               const ReportRequest& request) {
    const unsigned date_format = request.date_format;
    // Rows 0 to 2 take the worker, the period and the column titles, so the days begin at row 3.
    // The first failing write ends the filling and its error goes to the caller.
    if (auto error = sheet.write(0, 0, "Raport " + worker_name)) return error;
    if (auto error = sheet.write_row(1, 0, {format_report_date(request.date_from, date_format),
                                            format_report_date(request.date_to, date_format)}))
        return error;
    if (auto error = sheet.write_row(2, 0, {"Data", "Od", "Do", "Czas pracy", "Czas przerw", "Czas wyjść służbowych",
                                            "Całkowity czas pracy", "Uwagi"}))
        return error;
    int row = 3;
    const std::vector<SummaryDay> days = prepare_summary_days(std::move(rows), request);
    for (const SummaryDay& day : days) {
        const DaySummary& s = day.summary;
        // `row` moves on with each day and ends at the first free row: five days fill rows 3 to 7
        // and the sums go to row 8; with no days the sums go to row 3.
        if (auto error = sheet.write_row(row++, 0, {format_iso_date_text(day.key, date_format),
                                                    time_text(day.span.first_start), time_text(day.span.last_end),
                                                    duration_text(s.work), duration_text(s.breaks),
                                                    duration_text(s.remote), duration_text(day.total), s.remarks}))
            return error;
    }
    const SummaryTotals totals = summary_totals(days);
    if (auto error = sheet.write(row, 0, "SUMA")) return error;
    // Column 3 is "Czas pracy"; the four sums fill columns 3 to 6, and the sum row has no start,
    // end or remarks.
    return sheet.write_row(row, 3, {duration_text(totals.work), duration_text(totals.breaks),
                                    duration_text(totals.remote), duration_text(totals.total)});
}

}  // namespace quorv::report
