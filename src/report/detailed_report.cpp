#include "report/detailed_report.h"

#include "report/day_summary.h"
#include "report/report_format.h"

#include <algorithm>

namespace quorv::report {

namespace {

const std::vector<std::string> kColumnTitles = {"Karta", "Data", "Od", "Do", "Aktywność", "Czas trwania", "Uwagi"};

std::string range_text(const ReportRequest& request) {
    return format_report_date(request.date_from, request.date_format) + " - " +
           format_report_date(request.date_to, request.date_format);
}

std::string detailed_csv(const std::string& worker_name, const std::vector<ReportRow>& rows,
                         const ReportRequest& request) {
    std::string out = "\xEF\xBB\xBF";
    out += "Pracownik: " + worker_name + " Okres: " + range_text(request) + "\n";
    for (const std::string& title : kColumnTitles) out += title + ";";
    out += "\n";
    for (const ReportRow& row : rows) {
        for (const std::string& field : detailed_line(row, request.date_format)) out += field + ";";
        out += "\n";
    }
    const ActivityTotals t = activity_totals(rows);
    out += "\n";
    out += "Czas pracy (A);" + duration_text(t.work) + ";\n";
    out += "Czas przerw (B);" + duration_text(t.breaks) + ";\n";
    out += "Czas wyjść służbowych (C);" + duration_text(t.remote) + ";\n";
    out += "Całkowity czas pracy (A+B+C);" + duration_text(t.work + t.breaks + t.remote) + ";\n";
    return out;
}

MaybeError write_detailed_workbook(const std::string& worker_name, std::vector<ReportRow> rows,
                                   const ReportRequest& request) {
    XlsxBook book(request.path);
    XlsxSheet sheet;
    if (auto error = book.add_sheet("Raport " + worker_name, sheet)) return error;
    if (auto error = write_detailed_sheet(sheet, worker_name, std::move(rows), request.date_from, request.date_to,
                                          request.date_format))
        return error;
    return book.save();
}

}  // namespace

void sort_by_start(std::vector<ReportRow>& rows) {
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

MaybeError write_detailed_report(const std::string& worker_name, std::vector<ReportRow> rows,
                                 const ReportRequest& request) {
    const auto format = report_format_of(request.path, "Generating detailed report: ");
    if (!format) return std::string("Unsupported file extension for detailed report generation");
    sort_by_start(rows);
    MaybeError error;
    switch (*format) {
        case ReportFormat::Csv:
            error = write_whole_file(request.path, detailed_csv(worker_name, rows, request));
            break;
        case ReportFormat::Xlsx:
            error = write_detailed_workbook(worker_name, std::move(rows), request);
            break;
        case ReportFormat::Pdf:
            error = write_detailed_pdf(worker_name, rows, request);
            break;
    }
    if (!error) open_report_file(request.path);
    return error;
}

MaybeError write_detailed_sheet(XlsxSheet& sheet, const std::string& worker_name, std::vector<ReportRow> rows,
                                Date date_from, Date date_to, unsigned date_format) {
    sort_by_start(rows);
    if (auto error = sheet.write(0, 0, "Raport szczegółowy " + worker_name)) return error;
    if (auto error = sheet.write_row(1, 0, {format_report_date(date_from, date_format),
                                            format_report_date(date_to, date_format)}))
        return error;
    if (auto error = sheet.write_row(2, 0, kColumnTitles)) return error;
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
