#include "report/pdf_report.h"

#include "platform/known_folders.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace quorv::report {

namespace {

// The document layout takes explicit lengths (paddings, widths, margins) in 96-dpi pixels;
// printing at that resolution makes layout and device units the same.
constexpr int kResolution = 96;
constexpr double kBodyPt = 9;
constexpr double kLinePt = 0.4;
constexpr double kMinLastColumn = 40;
const QColor kGrey(220, 220, 220);

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The logo path as written in the settings, with forward slashes; a relative path is taken
// below the program's folder (Brannomark in Documents), where the logo import puts its copy,
// and may not lead above it.
std::optional<QString> logo_file(const std::string& logo_path) {
    std::string path = logo_path;
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::filesystem::path p(path);
    if (p.is_absolute()) return qs(path);
    const std::filesystem::path normal = p.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") return std::nullopt;
    const auto documents = platform::documents_folder();
    if (!documents) return std::nullopt;
    return qs((*documents / "Brannomark" / p).string());
}

QTextCursor end_of(QTextDocument& document) {
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    return cursor;
}

}  // namespace

struct PdfReport::TableGeometry {
    int columns = 0;
    double padding = 0;
    double border = 0;
    std::vector<double> widths;  // whole cell widths, the last one included
};

PdfReport::PdfReport() {
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(kResolution);
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 20, 5, 20),
                                       QPageLayout::Millimeter));
    writer_->setCreator("Brannomark QUORV");
    new_page();
}

QTextDocument& PdfReport::page() { return *pages_.back(); }

void PdfReport::new_page() {
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setDefaultFont(QFont("DejaVu Sans", kBodyPt));
    document->setPageSize(QSizeF(writer_->width(), writer_->height()));
    pages_.push_back(std::move(document));
}

double PdfReport::points(double pt) const { return pt * kResolution / 72.0; }

MaybeError PdfReport::add_company_block(const ReportHeader& header) {
    QImage logo;
    if (!header.company_logo.empty()) {
        const auto file = logo_file(header.company_logo);
        if (!file) return "Failed to compile PDF: access denied: " + header.company_logo;
        if (!logo.load(*file)) return "Failed to compile PDF: cannot read the logo file " + file->toStdString();
    }
    const double logo_width = logo.isNull() ? 0 : writer_->width() * 0.4;

    QTextCursor cursor = end_of(page());
    QTextTableFormat block;
    block.setBorder(0);
    block.setCellPadding(0);
    block.setCellSpacing(0);
    block.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    block.setColumnWidthConstraints(
        {QTextLength(QTextLength::VariableLength, 0), QTextLength(QTextLength::FixedLength, logo_width)});
    QTextTable* table = cursor.insertTable(1, 2, block);

    QTextCursor left = table->cellAt(0, 0).firstCursorPosition();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    left.insertText(qs(header.company_name), bold);
    left.insertText(QString(QChar::LineSeparator) + qs(header.company_addr) + QChar::LineSeparator, QTextCharFormat());
    if (!header.company_tin.empty()) left.insertText(qs("NIP " + header.company_tin), QTextCharFormat());

    if (!logo.isNull()) {
        page().addResource(QTextDocument::ImageResource, QUrl("quorv-logo"), logo);
        QTextImageFormat image;
        image.setName("quorv-logo");
        image.setWidth(logo_width);
        image.setHeight(logo_width * logo.height() / std::max(1, logo.width()));
        table->cellAt(0, 1).firstCursorPosition().insertImage(image);
    }
    return std::nullopt;
}

void PdfReport::add_title(const std::string& title) {
    QTextCursor cursor = end_of(page());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setTopMargin(points(kBodyPt * 0.5));
    centred.setBottomMargin(points(kBodyPt * 0.5));
    cursor.insertBlock(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(qs(title), bold);
}

double PdfReport::text_width(const std::string& text, bool bold) const {
    QFont font = pages_.front()->defaultFont();
    font.setBold(bold);
    const QFontMetricsF metrics(font, writer_.get());
    double width = 0;
    for (const QString& line : qs(text).split(QChar::LineSeparator)) width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

double PdfReport::row_height(const PdfRow& row, const TableGeometry& geometry) const {
    const QFontMetricsF metrics(pages_.front()->defaultFont(), writer_.get());
    double content = metrics.lineSpacing();
    int column = 0;
    for (const PdfCell& cell : row) {
        double width = 0;
        for (int c = column; c < column + cell.span; ++c) width += geometry.widths[std::size_t(c)];
        width -= 2 * (geometry.padding + geometry.border);
        QString text = qs(cell.text);
        text.replace(QChar::LineSeparator, QChar('\n'));
        const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e9), Qt::TextWordWrap, text);
        content = std::max(content, box.height());
        column += cell.span;
    }
    return content + 2 * (geometry.padding + geometry.border);
}

double PdfReport::height_so_far() const {
    std::unique_ptr<QTextDocument> probe(pages_.back()->clone());
    probe->documentLayout()->setPaintDevice(writer_.get());
    return probe->documentLayout()->blockBoundingRect(probe->lastBlock()).bottom();
}

void PdfReport::add_table(int columns, double cell_padding_pt, const std::vector<PdfRow>& header,
                          const std::vector<PdfRow>& body) {
    TableGeometry geometry;
    geometry.columns = columns;
    geometry.padding = points(cell_padding_pt);
    geometry.border = points(kLinePt);

    // Content widths of every column but the last, from the cells that span one column.
    std::vector<double> content(std::size_t(columns), 0);
    for (const auto* rows : {&header, &body})
        for (const PdfRow& row : *rows) {
            int column = 0;
            for (const PdfCell& cell : row) {
                if (cell.span == 1 && column < columns - 1)
                    content[std::size_t(column)] = std::max(content[std::size_t(column)], text_width(cell.text, cell.style.bold));
                column += cell.span;
            }
        }
    double used = 0;
    for (int c = 0; c < columns - 1; ++c) {
        geometry.widths.push_back(content[std::size_t(c)] + 2 * (geometry.padding + geometry.border) + 1);
        used += geometry.widths.back();
    }
    geometry.widths.push_back(std::max(kMinLastColumn, writer_->width() - used));

    // One table per page, each with its own copy of the header rows: Qt lays out and prints
    // a table that spans many pages in time that grows with the square of its length.
    const double page_height = writer_->height();
    const double slack = QFontMetricsF(page().defaultFont(), writer_.get()).lineSpacing() * 2;
    double header_height = 0;
    for (const PdfRow& row : header) header_height += row_height(row, geometry);

    double available = page_height - std::fmod(height_so_far(), page_height) - slack;
    if (!body.empty() && available < header_height + row_height(body.front(), geometry)) {
        new_page();
        available = page_height - slack;
    }
    std::size_t first = 0;
    double filled = header_height;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const double height = row_height(body[i], geometry);
        if (filled + height > available && i > first) {
            insert_table(geometry, header, body, first, i - first);
            new_page();
            available = page_height - slack;
            first = i;
            filled = header_height;
        }
        filled += height;
    }
    insert_table(geometry, header, body, first, body.size() - first);
}

void PdfReport::insert_table(const TableGeometry& geometry, const std::vector<PdfRow>& header,
                             const std::vector<PdfRow>& body, std::size_t first, std::size_t count) {
    QTextTableFormat format;
    format.setBorder(geometry.border);
    format.setBorderBrush(Qt::black);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellSpacing(0);
    format.setCellPadding(geometry.padding);
    format.setHeaderRowCount(int(header.size()));
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths;
    for (int c = 0; c < geometry.columns - 1; ++c)
        widths.append(QTextLength(QTextLength::FixedLength, geometry.widths[std::size_t(c)]));
    widths.append(QTextLength(QTextLength::VariableLength, 0));
    format.setColumnWidthConstraints(widths);

    QTextCursor cursor = end_of(page());
    QTextTable* table = cursor.insertTable(int(header.size() + count), geometry.columns, format);
    const auto fill = [&](int row, const PdfRow& cells) {
        int column = 0;
        for (const PdfCell& cell : cells) {
            if (cell.span > 1) table->mergeCells(row, column, 1, cell.span);
            QTextTableCell target = table->cellAt(row, column);
            QTextTableCellFormat cell_format = target.format().toTableCellFormat();
            cell_format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            if (cell.style.grey) cell_format.setBackground(kGrey);
            target.setFormat(cell_format);

            QTextCursor text = target.firstCursorPosition();
            if (cell.style.centred) {
                QTextBlockFormat centred;
                centred.setAlignment(Qt::AlignHCenter);
                text.setBlockFormat(centred);
            }
            QTextCharFormat chars;
            if (cell.style.bold) chars.setFontWeight(QFont::Bold);
            text.insertText(qs(cell.text), chars);
            column += cell.span;
        }
    };
    int row = 0;
    for (const PdfRow& cells : header) fill(row++, cells);
    for (std::size_t i = first; i < first + count; ++i) fill(row++, body[i]);
}

void PdfReport::add_small_line(const std::string& text, double size_pt) {
    QTextCursor cursor = end_of(page());
    QTextBlockFormat spaced;
    spaced.setTopMargin(points(kBodyPt * 0.5));
    cursor.insertBlock(spaced);
    QTextCharFormat small;
    small.setFontPointSize(size_pt);
    cursor.insertText(qs(text), small);
}

MaybeError PdfReport::write(const std::string& path) {
    QPainter painter;
    if (!painter.begin(writer_.get())) return std::string("Error exporting PDF: the PDF device cannot be opened");
    const QSizeF size(writer_->width(), writer_->height());
    bool first = true;
    for (const auto& document : pages_) {
        // Laid out once, here: a layout attached while building would redo a table at every cell.
        document->documentLayout()->setPaintDevice(writer_.get());
        // A page whose rows came out taller than measured flows onto further pages.
        for (int index = 0; index < document->pageCount(); ++index) {
            if (!first) writer_->newPage();
            first = false;
            const QRectF view(QPointF(0, index * size.height()), size);
            painter.save();
            painter.translate(0, -view.top());
            painter.setClipRect(view);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = view;
            document->documentLayout()->draw(&painter, context);
            painter.restore();
        }
    }
    painter.end();
    writer_.reset();
    buffer_.close();
    if (auto error = write_whole_file(path, std::string_view(buffer_.data().constData(), std::size_t(buffer_.size()))))
        return "Error writing PDF.: " + *error;
    return std::nullopt;
}

}  // namespace quorv::report
