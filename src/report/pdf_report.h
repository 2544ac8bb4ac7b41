#pragma once

#include "report/pdf_text_cache.h"
#include "report/report_file.h"
#include "report/report_types.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorv::report {

// The company logo named in the settings: an empty path gives a null image; a file that cannot be
// read gives a null image and its name.
struct CompanyLogo {
    QImage image;
    std::optional<std::string> unreadable;
};
CompanyLogo read_company_logo(const std::string& logo_path);

// The logo file a PDF report of `request` is written without, because it cannot be read.
std::optional<std::string> logo_left_out(const ReportRequest& request);

struct PdfCellStyle {
    bool grey = false;
    bool bold = false;
    bool centred = false;
};

struct PdfCell {
    std::string text;
    PdfCellStyle style{};
    int span = 1;
};
using PdfRow = std::vector<PdfCell>;

// An A4 report laid out here and drawn page by page on the PDF writer. Every text is drawn as
// plain text, so no worker or company text can change the layout.
class PdfReport {
public:
    PdfReport();
    ~PdfReport();

    // The company name, address and tax line on the left, the logo on the right. A logo that
    // cannot be read is left out, with one warning line per report naming its file.
    void add_company_block(const ReportHeader& header);
    void add_title(const std::string& title);

    // A grid with thin cell lines whose header rows repeat at the top of every page;
    // all columns but the last are as wide as their content, the last takes the rest.
    void add_table(int columns, double cell_padding_pt, const std::vector<PdfRow>& header,
                   const std::vector<PdfRow>& body);

    void add_small_line(const std::string& text, double size_pt);

    // What follows starts at the top of a new page.
    void next_page();

    // Ends the document and writes the PDF bytes to `path` through a temporary file beside it.
    MaybeError write(const std::string& path);

private:
    struct TableGeometry;

    double points(double pt) const;
    double text_width(const std::string& text, bool bold);
    double measured_height(const PdfRow& row, const TableGeometry& geometry, const QFontMetricsF& metrics);
    double lay_out_row(const PdfRow& row, const TableGeometry& geometry, std::vector<const PdfText*>& cells);
    void draw_rows(const TableGeometry& geometry, const std::vector<PdfRow>& header, const std::vector<PdfRow>& body,
                   std::size_t first, std::size_t count);
    double draw_row(const TableGeometry& geometry, const PdfRow& row, double top);
    void draw_lines();
    const QImage& logo(const std::string& logo_path);

    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    QFont font_;
    std::unique_ptr<PdfTextCache> texts_;
    std::unordered_map<std::string, double> widths_;
    std::unordered_map<std::string, double> measures_;
    std::vector<const PdfText*> row_cells_;
    QList<QRectF> lines_;
    std::optional<QImage> logo_;  // read at the first company block
    double y_ = 0;  // the bottom of what the current page holds
};

}  // namespace quorv::report
