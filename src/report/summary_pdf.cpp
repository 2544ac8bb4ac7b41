#include "report/day_summary.h"
#include "report/intervals.h"
#include "report/pdf_report.h"
#include "report/report_format.h"
#include "report/summary_report.h"

namespace quorv::report {

namespace {

constexpr int kColumns = 8;
constexpr int kHeaderRows = 3;
constexpr double kCellPaddingPt = 8;
constexpr const char* kTitle = "RAPORT CZASU PRACY";
constexpr PdfCellStyle kGreyCell{.grey = true};

void put_row(PdfReport& pdf, int row, const std::vector<std::string>& texts) {
    for (int column = 0; column < int(texts.size()); ++column) pdf.set_cell(row, column, texts[std::size_t(column)]);
}

}  // namespace

MaybeError write_summary_pdf(const std::string& worker_name, std::vector<ReportRow> rows,
                             const ReportRequest& request, unsigned date_format) {
    const std::vector<SummaryDay> days = prepare_summary_days(std::move(rows));
    PdfReport pdf;
    if (auto error = pdf.add_company_block(request.header)) return error;
    pdf.add_title(kTitle);

    pdf.begin_table(kHeaderRows + int(days.size()) + 1, kColumns, kCellPaddingPt, kHeaderRows);
    pdf.set_cell(0, 0, kTitle, kGreyCell, kColumns);
    pdf.set_cell(1, 0, "Pracownik:", kGreyCell);
    pdf.set_cell(1, 1, worker_name, {}, 4);
    pdf.set_cell(1, 5, "Okres:", kGreyCell);
    pdf.set_cell(1, 6,
                 weekday_date_text(request.date_from, date_format) + "\u2013" +
                     weekday_date_text(request.date_to, date_format),
                 {}, 2);
    const char* titles[kColumns] = {"Dzień", "Początek", "Koniec", "Praca", "Przerwa", "Zdalnie", "Suma", "Uwagi"};
    for (int column = 0; column < kColumns; ++column) pdf.set_cell(2, column, titles[column], kGreyCell);

    int row = kHeaderRows;
    ActivityTotals totals;
    for (const SummaryDay& day : days) {
        const DaySummary& s = day.summary;
        const Duration total =
            day_total(s.work, s.breaks, s.remote, request.count_break, request.count_remote, request.break_time);
        put_row(pdf, row++,
                {format_iso_date_text(day.key, date_format), time_text_seconds(day.span.first_start),
                 time_text_seconds(day.span.last_end), duration_text_seconds(s.work), duration_text_seconds(s.breaks),
                 duration_text_seconds(s.remote), duration_text_seconds(total), s.remarks});
        totals.work += s.work;
        totals.breaks += s.breaks;
        totals.remote += s.remote;
    }
    put_row(pdf, row,
            {"", "", "SUMA", duration_text_seconds(totals.work), duration_text_seconds(totals.breaks),
             duration_text_seconds(totals.remote), duration_text_seconds(totals.work + totals.breaks + totals.remote),
             ""});
    pdf.end_table();
    return pdf.write(request.path);
}

}  // namespace quorv::report
