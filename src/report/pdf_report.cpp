#include "report/pdf_report.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QTextCursor>
#include <QTextTable>

#include <algorithm>
#include <filesystem>

namespace quorv::report {

namespace {

constexpr int kResolution = 300;
constexpr double kBodyPt = 9;
const QColor kGrey(220, 220, 220);

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The logo path as written in the settings, with forward slashes; a relative path
// is taken below the working folder and may not lead above it.
std::optional<QString> logo_file(const std::string& logo_path) {
    std::string path = logo_path;
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::filesystem::path p(path);
    if (p.is_relative()) {
        const std::filesystem::path normal = p.lexically_normal();
        if (!normal.empty() && *normal.begin() == "..") return std::nullopt;
    }
    return qs(path);
}

}  // namespace

PdfReport::PdfReport() {
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(kResolution);
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 20, 5, 20),
                                       QPageLayout::Millimeter));
    writer_->setCreator("Brannomark QUORV");
    document_.documentLayout()->setPaintDevice(writer_.get());
    document_.setDocumentMargin(0);
    document_.setDefaultFont(QFont("DejaVu Sans", kBodyPt));
    document_.setPageSize(QSizeF(writer_->width(), writer_->height()));
}

double PdfReport::points(double pt) const { return pt * kResolution / 72.0; }

MaybeError PdfReport::add_company_block(const ReportHeader& header) {
    const double available = writer_->width();
    QImage logo;
    if (!header.company_logo.empty()) {
        const auto file = logo_file(header.company_logo);
        if (!file) return "Failed to compile PDF: access denied: " + header.company_logo;
        if (!logo.load(*file)) return "Failed to compile PDF: cannot read the logo file " + file->toStdString();
    }
    const double logo_width = logo.isNull() ? 0 : available * 0.4;

    QTextCursor cursor(&document_);
    cursor.movePosition(QTextCursor::End);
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
        document_.addResource(QTextDocument::ImageResource, QUrl("quorv-logo"), logo);
        QTextImageFormat image;
        image.setName("quorv-logo");
        image.setWidth(logo_width);
        image.setHeight(logo_width * logo.height() / std::max(1, logo.width()));
        table->cellAt(0, 1).firstCursorPosition().insertImage(image);
    }
    return std::nullopt;
}

void PdfReport::add_title(const std::string& title) {
    QTextCursor cursor(&document_);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setTopMargin(points(kBodyPt * 0.5));
    centred.setBottomMargin(points(kBodyPt * 0.5));
    cursor.insertBlock(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(qs(title), bold);
}

void PdfReport::begin_table(int rows, int columns, double cell_padding_pt, int header_rows) {
    QTextCursor cursor(&document_);
    cursor.movePosition(QTextCursor::End);
    QTextTableFormat format;
    format.setBorder(points(0.5));
    format.setBorderBrush(Qt::black);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    cell_padding_ = points(cell_padding_pt);
    format.setCellPadding(cell_padding_);
    format.setHeaderRowCount(header_rows);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    table_ = cursor.insertTable(rows, columns, format);
    content_widths_.assign(std::size_t(columns - 1), 0);
}

void PdfReport::measure(int column, const std::string& text, bool bold) {
    if (column >= int(content_widths_.size())) return;
    QFont font = document_.defaultFont();
    font.setBold(bold);
    const QFontMetricsF metrics(font, writer_.get());
    for (const QString& line : qs(text).split(QChar::LineSeparator))
        content_widths_[std::size_t(column)] = std::max(content_widths_[std::size_t(column)], metrics.horizontalAdvance(line));
}

void PdfReport::set_cell(int row, int column, const std::string& text, PdfCellStyle style, int column_span) {
    if (column_span > 1) table_->mergeCells(row, column, 1, column_span);
    QTextTableCell cell = table_->cellAt(row, column);
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    if (style.grey) format.setBackground(kGrey);
    cell.setFormat(format);

    QTextCursor cursor = cell.firstCursorPosition();
    if (style.centred) {
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(centred);
    }
    QTextCharFormat chars;
    if (style.bold) chars.setFontWeight(QFont::Bold);
    cursor.insertText(qs(text), chars);
    if (column_span == 1) measure(column, text, style.bold);
}

void PdfReport::end_table() {
    QTextTableFormat format = table_->format();
    QList<QTextLength> widths;
    const double extra = 2 * cell_padding_ + 2 * format.border() + points(1);
    for (double width : content_widths_) widths.append(QTextLength(QTextLength::FixedLength, width + extra));
    widths.append(QTextLength(QTextLength::VariableLength, 0));
    format.setColumnWidthConstraints(widths);
    table_->setFormat(format);
    table_ = nullptr;
}

void PdfReport::add_small_line(const std::string& text, double size_pt) {
    QTextCursor cursor(&document_);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat spaced;
    spaced.setTopMargin(points(kBodyPt * 0.5));
    cursor.insertBlock(spaced);
    QTextCharFormat small;
    small.setFontPointSize(size_pt);
    cursor.insertText(qs(text), small);
}

MaybeError PdfReport::write(const std::string& path) {
    document_.print(writer_.get());
    writer_.reset();
    buffer_.close();
    if (buffer_.size() == 0) return std::string("Error exporting PDF: the document could not be printed");
    if (auto error = write_whole_file(path, std::string_view(buffer_.data().constData(), std::size_t(buffer_.size()))))
        return "Error writing PDF.: " + *error;
    return std::nullopt;
}

}  // namespace quorv::report
