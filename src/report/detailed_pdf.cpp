#include "report/day_summary.h"
#include "report/detailed_report.h"
#include "report/pdf_report.h"
#include "report/report_format.h"

namespace quorv::report {

namespace {

constexpr int kColumns = 7;
constexpr int kHeaderRows = 3;
constexpr double kCellPaddingPt = 6;
constexpr double kFooterPt = 8;
constexpr const char* kTitle = "RAPORT CZASU PRACY szczegółowy";
constexpr const char* kFooter = "Raport wygenerowany w oprogramowaniu Brannomark QUORV wersja 4.1.16";
constexpr PdfCellStyle kGreyCell{.grey = true};
constexpr PdfCellStyle kTotalCell{.grey = true, .centred = true};

}  // namespace

MaybeError write_detailed_pdf(const std::string& worker_name, const std::vector<ReportRow>& rows,
                              const ReportRequest& request, unsigned date_format) {
    PdfReport pdf;
    if (auto error = pdf.add_company_block(request.header)) return error;
    pdf.add_title(kTitle);

    pdf.begin_table(kHeaderRows + int(rows.size()) + 1, kColumns, kCellPaddingPt, kHeaderRows);
    pdf.set_cell(0, 0, kTitle, kGreyCell, kColumns);
    pdf.set_cell(1, 0, "Pracownik:", kGreyCell);
    pdf.set_cell(1, 1, worker_name, {}, 3);
    pdf.set_cell(1, 4, "Okres:", kGreyCell);
    pdf.set_cell(1, 5,
                 format_report_date(request.date_from, date_format) + "\u2013" +
                     format_report_date(request.date_to, date_format),
                 {}, 2);
    const char* titles[kColumns] = {"Karta", "Data", "Od", "Do", "Aktywność", "Czas trwania", "Uwagi"};
    for (int column = 0; column < kColumns; ++column) pdf.set_cell(2, column, titles[column], kGreyCell);

    int row = kHeaderRows;
    for (const ReportRow& r : rows) {
        const std::vector<std::string> texts = detailed_line(r, date_format);
        for (int column = 0; column < kColumns; ++column) pdf.set_cell(row, column, texts[std::size_t(column)]);
        ++row;
    }

    const ActivityTotals t = activity_totals(rows);
    const std::string line_break = "\u2028";
    pdf.set_cell(row, 0, "PODSUMOWANIE", {.grey = true, .bold = true, .centred = true}, 3);
    pdf.set_cell(row, 3, "Czas pracy (A)" + line_break + duration_text(t.work), kTotalCell);
    pdf.set_cell(row, 4, "Czas przerw (B)" + line_break + duration_text(t.breaks), kTotalCell);
    pdf.set_cell(row, 5, "Czas wyjść służbowych (C)" + line_break + duration_text(t.remote), kTotalCell);
    pdf.set_cell(row, 6, "Całkowity czas pracy (A+B+C)" + line_break + duration_text(t.work + t.breaks + t.remote),
                 kTotalCell);
    pdf.end_table();
    pdf.add_small_line(kFooter, kFooterPt);
    return pdf.write(request.path);
}

}  // namespace quorv::report
