/*
 * Builds the detailed report of a worker as CSV text or as a workbook sheet, and ties these
 * writers and the PDF one together in a layout. write_detailed_report wraps its single worker in a
 * list and gives it with that layout to write_worker_sections, the same route the combined report
 * takes. Each writer gets its own copy of the rows, sorts it by start, and takes its fields from
 * detailed_line and its sums from activity_totals, so the formats agree.
 */
#include "report/detailed_report.h"

#include "report/day_summary.h"
#include "report/report_format.h"
#include "report/worker_sections.h"

#include <algorithm>

namespace quorv::report {

namespace {

// Shared by the CSV and the sheet. The order has to match the fields of detailed_line, since
// titles and values are paired only by position.
const std::vector<std::string> kColumnTitles = {"Karta", "Data", "Od", "Do", "Aktywność", "Czas trwania", "Uwagi"};

std::string range_text(const ReportRequest& request) {
    return format_report_date(request.date_from, request.date_format) + " - " +
           format_report_date(request.date_to, request.date_format);
}

std::string detailed_csv(const std::string& worker_name, std::vector<ReportRow> rows, const ReportRequest& request) {
    sort_by_start(rows);
    std::string out = "Pracownik: " + worker_name + " Okres: " + range_text(request) + "\n";
    // Each field is followed by ";", the last one too, so title and data lines both end in a
    // separator.
    for (const std::string& title : kColumnTitles) out += title + ";";
    out += "\n";
    for (const ReportRow& row : rows) {
        for (const std::string& field : detailed_line(row, request.date_format)) out += field + ";";
        out += "\n";
    }
    const ActivityTotals t = activity_totals(rows);
    // An empty line sets the totals apart from the intervals.
    out += "\n";
    out += "Czas pracy (A);" + duration_text(t.work) + ";\n";
    out += "Czas przerw (B);" + duration_text(t.breaks) + ";\n";
    out += "Czas wyjść służbowych (C);" + duration_text(t.remote) + ";\n";
    // The plain sum of all three activities; the request's break and remote settings, which
    // day_total applies in the summary, play no part here.
    out += "Całkowity czas pracy (A+B+C);" + duration_text(t.work + t.breaks + t.remote) + ";\n";
    return out;
}

}  // namespace

void sort_by_start(std::vector<ReportRow>& rows) {
    // Stability matters for intervals with the same start: they stay in the order in which they
    // were computed.
    std::stable_sort(rows.begin(), rows.end(), [](const ReportRow& a, const ReportRow& b) { return a.start < b.start; });
}

std::vector<std::string> detailed_line(const ReportRow& row, unsigned date_format) {
    return {row.card,
            short_date_weekday_text(date_of(row.start), date_format),
            time_text(row.start),
            time_text(row.end),
            activity_label(row.activity),
            duration_text(row.duration),
            row.remarks};
}

const ReportLayout& detailed_layout() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The initialisation of a local static is thread-safe.
    static const ReportLayout layout{"Generating detailed report: ",
                                     "Unsupported file extension for detailed report generation", detailed_csv,
                                     write_detailed_sheet, add_detailed_pdf};
    return layout;
}

MaybeError write_detailed_report(const std::string& worker_name, std::vector<ReportRow> rows,
                                 const ReportRequest& request) {
    std::vector<WorkerRows> worker;
    worker.emplace_back(worker_name, std::move(rows));
    return write_worker_sections(detailed_layout(), std::move(worker), request, "Raport ");
}

MaybeError write_detailed_sheet(XlsxSheet& sheet, const std::string& worker_name, std::vector<ReportRow> rows,
                                const ReportRequest& request) {
    const unsigned date_format = request.date_format;
    sort_by_start(rows);
    // Each write may fail; the first error ends the sheet and goes back to the caller, leaving the
    // later cells unwritten.
    if (auto error = sheet.write(0, 0, "Raport szczegółowy " + worker_name)) return error;
    if (auto error = sheet.write_row(1, 0, {format_report_date(request.date_from, date_format),
                                            format_report_date(request.date_to, date_format)}))
        return error;
    if (auto error = sheet.write_row(2, 0, kColumnTitles)) return error;
    // Rows count from 0, and 0 to 2 hold the heading, the period and the column titles. With two
    // intervals in rows 3 and 4, row 5 stays empty and the totals fill rows 6 to 10.
    int row = 3;
    for (const ReportRow& r : rows)
        if (auto error = sheet.write_row(row++, 0, detailed_line(r, date_format))) return error;
    const ActivityTotals t = activity_totals(rows);
    const std::vector<std::vector<std::string>> totals = {
        {"PODSUMOWANIE"},
        {"Czas pracy (A)", duration_text(t.work)},
        {"Czas przerw (B)", duration_text(t.breaks)},
        {"Czas wyjść służbowych (C)", duration_text(t.remote)},
        {"Całkowity czas pracy (A+B+C)", duration_text(t.work + t.breaks + t.remote)}};
    row++;  // one empty row before the totals
    for (const auto& line : totals)
        if (auto error = sheet.write_row(row++, 0, line)) return error;
    return std::nullopt;
}

}  // namespace quorv::report
