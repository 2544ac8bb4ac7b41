#include "report/summary_report.h"

#include "report/day_summary.h"
#include "report/report_format.h"

namespace quorv::report {

namespace {

std::string summary_csv(const std::string& worker_name, std::vector<ReportRow> rows, const ReportRequest& request) {
    const unsigned date_format = request.date_format;
    std::string out = "\xEF\xBB\xBF";
    out += "Pracownik: " + worker_name + " Okres: " + format_report_date(request.date_from, date_format) + " - " +
           format_report_date(request.date_to, date_format) + "\n";
    out += "Od;Do;Czas pracy;Czas przerw;Czas wyjść służbowych;Całkowity czas pracy;Uwagi;\n";
    for (const SummaryDay& day : prepare_summary_days(std::move(rows))) {
        const DaySummary& s = day.summary;
        for (const std::string& field :
             {date_time_text(day.span.first_start, date_format), date_time_text(day.span.last_end, date_format),
              duration_text(s.work), duration_text(s.breaks), duration_text(s.remote),
              duration_text(s.work + s.breaks + s.remote), s.remarks})
            out += field + ";";
        out += "\n";
    }
    return out;
}

MaybeError write_summary_workbook(const std::string& worker_name, std::vector<ReportRow> rows,
                                  const ReportRequest& request) {
    XlsxBook book(request.path);
    XlsxSheet sheet;
    if (auto error = book.add_sheet("Raport " + worker_name, sheet)) return error;
    if (auto error = write_summary_sheet(sheet, worker_name, std::move(rows), request.date_from, request.date_to,
                                         request.date_format))
        return error;
    return book.save();
}

}  // namespace

MaybeError write_summary_report(const std::string& worker_name, std::vector<ReportRow> rows,
                                const ReportRequest& request) {
    const auto format = report_format_of(request.path, "Generating report file: ");
    if (!format) return std::string("Unsupported file extension for report generation");
    MaybeError error;
    switch (*format) {
        case ReportFormat::Csv:
            error = write_whole_file(request.path, summary_csv(worker_name, std::move(rows), request));
            break;
        case ReportFormat::Xlsx:
            error = write_summary_workbook(worker_name, std::move(rows), request);
            break;
        case ReportFormat::Pdf:
            error = write_summary_pdf(worker_name, std::move(rows), request);
            break;
    }
    if (!error) open_report_file(request.path);
    return error;
}

MaybeError write_summary_sheet(XlsxSheet& sheet, const std::string& worker_name, std::vector<ReportRow> rows,
                               Date date_from, Date date_to, unsigned date_format) {
    if (auto error = sheet.write(0, 0, "Raport " + worker_name)) return error;
    if (auto error = sheet.write_row(1, 0, {format_report_date(date_from, date_format),
                                            format_report_date(date_to, date_format)}))
        return error;
    if (auto error = sheet.write_row(2, 0, {"Data", "Od", "Do", "Czas pracy", "Czas przerw", "Czas wyjść służbowych",
                                            "Całkowity czas pracy", "Uwagi"}))
        return error;
    int row = 3;
    ActivityTotals totals;
    for (const SummaryDay& day : prepare_summary_days(std::move(rows))) {
        const DaySummary& s = day.summary;
        if (auto error = sheet.write_row(row++, 0, {format_iso_date_text(day.key, date_format),
                                                    time_text(day.span.first_start), time_text(day.span.last_end),
                                                    duration_text(s.work), duration_text(s.breaks),
                                                    duration_text(s.remote),
                                                    duration_text(s.work + s.breaks + s.remote), s.remarks}))
            return error;
        totals.work += s.work;
        totals.breaks += s.breaks;
        totals.remote += s.remote;
    }
    if (auto error = sheet.write(row, 0, "SUMA")) return error;
    return sheet.write_row(row, 3, {duration_text(totals.work), duration_text(totals.breaks),
                                    duration_text(totals.remote),
                                    duration_text(totals.work + totals.breaks + totals.remote)});
}

}  // namespace quorv::report
