/*
 * Lays out one worker's detailed report in a PDF: company block, title, one table and a small
 * closing line. The table's header holds the title, the worker with the period, and the column
 * titles; its body holds one line per interval and a last row of totals. The line texts come from
 * detailed_line and the sums from activity_totals, which the CSV and XLSX forms use as well.
 */
#include "report/day_summary.h"
#include "report/detailed_report.h"
#include "report/pdf_report.h"
#include "report/report_format.h"

namespace quorv::report {

namespace {

constexpr int kColumns = 7;
constexpr double kCellPaddingPt = 6;
constexpr double kFooterPt = 8;
constexpr const char* kTitle = "RAPORT CZASU PRACY szczegółowy";
constexpr const char* kFooter = "Raport wygenerowany w oprogramowaniu Brannomark QUORV wersja 4.1.16";
// The Unicode line separator, which parts caption and value within one cell.
constexpr const char* kLineBreak = "\u2028";
constexpr PdfCellStyle kGrey{.grey = true};
constexpr PdfCellStyle kTotal{.grey = true, .centred = true};

// A total's cell: its caption over its value.
std::string caption_over(const char* caption, const std::string& value) {
    std::string text(caption);
    text.append(kLineBreak).append(value);
    return text;
}

}  // namespace

void add_detailed_pdf(PdfReport& pdf, const std::string& worker_name, std::vector<ReportRow> rows,
                      const ReportRequest& request) {
    const unsigned date_format = request.date_format;
    sort_by_start(rows);
    pdf.add_company_block(request.header);
    pdf.add_title(kTitle);

    const std::string period =
        format_report_date(request.date_from, date_format) + "\u2013" + format_report_date(request.date_to, date_format);
    // The widths in each row add up to kColumns: 7 for the title, then 1 + 3 + 1 + 2 for worker
    // and period. The third row is filled below with seven single cells.
    std::vector<PdfRow> header = {
        {{kTitle, kGrey, kColumns}},
        {{"Pracownik:", kGrey}, {worker_name, {}, 3}, {"Okres:", kGrey}, {period, {}, 2}},
        {}};
    // The titles stand in the order in which detailed_line returns its fields; change both
    // together.
    for (const char* title : {"Karta", "Data", "Od", "Do", "Aktywność", "Czas trwania", "Uwagi"})
        header[2].push_back({title, kGrey});

    std::vector<PdfRow> body;
    // One more than the intervals, for the row of totals.
    body.reserve(rows.size() + 1);
    for (const ReportRow& r : rows) {
        PdfRow line;
        for (std::string& text : detailed_line(r, date_format)) line.push_back({std::move(text)});
        body.push_back(std::move(line));
    }
    const ActivityTotals t = activity_totals(rows);
    // The caption takes 3 columns and the four sums one each, which again makes 7. With no
    // intervals this row is still written.
    body.push_back({{"PODSUMOWANIE", {.grey = true, .bold = true, .centred = true}, 3},
                    {caption_over("Czas pracy (A)", duration_text(t.work)), kTotal},
                    {caption_over("Czas przerw (B)", duration_text(t.breaks)), kTotal},
                    {caption_over("Czas wyjść służbowych (C)", duration_text(t.remote)), kTotal},
                    {caption_over("Całkowity czas pracy (A+B+C)", duration_text(t.work + t.breaks + t.remote)),
                     kTotal}});
    pdf.add_table(kColumns, kCellPaddingPt, header, body);
    pdf.add_small_line(kFooter, kFooterPt);
}

}  // namespace quorv::report
