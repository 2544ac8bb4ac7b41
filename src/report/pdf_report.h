#pragma once

#include "report/report_file.h"
#include "report/report_types.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>

#include <memory>
#include <string>
#include <vector>

class QTextTable;

namespace quorv::report {

struct PdfCellStyle {
    bool grey = false;
    bool bold = false;
    bool centred = false;
};

// An A4 report page typeset as a rich-text document. Every text goes in through the
// cursor API as plain text, so no worker or company text can change the layout.
class PdfReport {
public:
    PdfReport();

    // The company name, address and tax line on the left, the logo on the right; an
    // unreadable logo is an error.
    MaybeError add_company_block(const ReportHeader& header);
    void add_title(const std::string& title);

    // A grid with thin cell lines whose first `header_rows` rows repeat on every page;
    // all columns but the last are as wide as their content, the last takes the rest.
    void begin_table(int rows, int columns, double cell_padding_pt, int header_rows);
    void set_cell(int row, int column, const std::string& text, PdfCellStyle style = {}, int column_span = 1);
    void end_table();

    void add_small_line(const std::string& text, double size_pt);

    // Prints the document and writes the PDF bytes to `path`.
    MaybeError write(const std::string& path);

private:
    double points(double pt) const;
    void measure(int column, const std::string& text, bool bold);

    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QTextDocument document_;
    QTextTable* table_ = nullptr;
    double cell_padding_ = 0;
    std::vector<double> content_widths_;
};

}  // namespace quorv::report
