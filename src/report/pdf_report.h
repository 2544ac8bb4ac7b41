#pragma once

#include "report/report_file.h"
#include "report/report_types.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>

#include <memory>
#include <string>
#include <vector>

namespace quorv::report {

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

// An A4 report typeset as rich-text documents, one per page. Every text goes in through
// the cursor API as plain text, so no worker or company text can change the layout.
class PdfReport {
public:
    PdfReport();

    // The company name, address and tax line on the left, the logo on the right; an
    // unreadable logo is an error.
    MaybeError add_company_block(const ReportHeader& header);
    void add_title(const std::string& title);

    // A grid with thin cell lines whose header rows repeat at the top of every page;
    // all columns but the last are as wide as their content, the last takes the rest.
    void add_table(int columns, double cell_padding_pt, const std::vector<PdfRow>& header,
                   const std::vector<PdfRow>& body);

    void add_small_line(const std::string& text, double size_pt);

    // Prints the document and writes the PDF bytes to `path`.
    MaybeError write(const std::string& path);

private:
    struct TableGeometry;

    double points(double pt) const;
    double text_width(const std::string& text, bool bold) const;
    double row_height(const PdfRow& row, const TableGeometry& geometry) const;
    double height_so_far() const;
    void insert_table(const TableGeometry& geometry, const std::vector<PdfRow>& header,
                      const std::vector<PdfRow>& body, std::size_t first, std::size_t count);
    QTextDocument& page();
    void new_page();

    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    // Qt lays out and prints one document in time that grows with the square of its pages,
    // so every page is a document of its own.
    std::vector<std::unique_ptr<QTextDocument>> pages_;
};

}  // namespace quorv::report
