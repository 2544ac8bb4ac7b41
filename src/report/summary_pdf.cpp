/*
 * Lays out one worker's summary in a PDF report: the company block, the title, then one table with
 * three header rows, a body row per day and a closing sum row. The day rows and the sums are both
 * made from the one result of prepare_summary_days, so they can't disagree about which days count.
 */
#include "report/day_summary.h"
#include "report/pdf_report.h"
#include "report/report_format.h"
#include "report/summary_report.h"

namespace quorv::report {

namespace {

constexpr int kColumns = 8;
constexpr double kCellPaddingPt = 8;
constexpr const char* kTitle = "RAPORT CZASU PRACY";
constexpr PdfCellStyle kGrey{.grey = true};

// Only the text is given, so the cell's other members keep their defaults.
PdfRow plain_row(std::vector<std::string> texts) {
    PdfRow row;
    for (std::string& text : texts) row.push_back({std::move(text)});
    return row;
}

}  // namespace

void add_summary_pdf(PdfReport& pdf, const std::string& worker_name, std::vector<ReportRow> rows,
                     const ReportRequest& request) {
    const unsigned date_format = request.date_format;
    pdf.add_company_block(request.header);
    pdf.add_title(kTitle);

    const std::string period =
        weekday_date_text(request.date_from, date_format) + "\u2013" + weekday_date_text(request.date_to, date_format);
    // Each header row comes to 8 columns: the title spans all of them, the second row is 1 + 4 + 1
    // + 2, and the third starts empty and gets its eight titles from the loop below.
    std::vector<PdfRow> header = {
        {{kTitle, kGrey, kColumns}},
        {{"Pracownik:", kGrey}, {worker_name, {}, 4}, {"Okres:", kGrey}, {period, {}, 2}},
        {}};
    for (const char* title : {"Dzień", "Początek", "Koniec", "Praca", "Przerwa", "Zdalnie", "Suma", "Uwagi"})
        header[2].push_back({title, kGrey});

    std::vector<PdfRow> body;
    const std::vector<SummaryDay> days = prepare_summary_days(std::move(rows), request);
    for (const SummaryDay& day : days) {
        const DaySummary& s = day.summary;
        body.push_back(plain_row({format_iso_date_text(day.key, date_format), time_text_seconds(day.span.first_start),
                                  time_text_seconds(day.span.last_end), duration_text_seconds(s.work),
                                  duration_text_seconds(s.breaks), duration_text_seconds(s.remote),
                                  duration_text_seconds(day.total), s.remarks}));
    }
    const SummaryTotals totals = summary_totals(days);
    // Empty texts hold the places of day, start and remarks, so that each sum stands under its own
    // column.
    body.push_back(plain_row({"", "", "SUMA", duration_text_seconds(totals.work), duration_text_seconds(totals.breaks),
                              duration_text_seconds(totals.remote), duration_text_seconds(totals.total), ""}));
    pdf.add_table(kColumns, kCellPaddingPt, header, body);
}

}  // namespace quorv::report
