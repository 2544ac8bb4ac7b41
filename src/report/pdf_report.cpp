#include "report/pdf_report.h"

#include "common/log.h"
#include "platform/atomic_file.h"
#include "platform/known_folders.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace quorv::report {

namespace {

// Lengths are in device pixels of a 96-dpi page, the resolution the writer is set to.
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

}  // namespace

CompanyLogo read_company_logo(const std::string& logo_path) {
    CompanyLogo logo;
    if (logo_path.empty()) return logo;
    const auto file = logo_file(logo_path);
    if (!file || !logo.image.load(*file)) logo.unreadable = file ? file->toStdString() : logo_path;
    return logo;
}

std::optional<std::string> logo_left_out(const ReportRequest& request) {
    if (file_extension(request.path) != "pdf") return std::nullopt;
    return read_company_logo(request.header.company_logo).unreadable;
}

struct PdfReport::TableGeometry {
    int columns = 0;
    double padding = 0;
    double border = 0;           // the line width the page breaks are measured with
    double measured_last = 0;    // the last column's width the page breaks are measured with
    double line = 0;             // the line width drawn: whole pixels, as the layout draws them
    std::vector<double> widths;  // whole cell widths, the last one included
    std::vector<double> lefts;   // where each cell's box starts, inside its lines
    double right = 0;            // the table's right edge

    double cell_width(int column, int span) const {
        const auto last = std::size_t(column + span - 1);
        return lefts[last] + widths[last] - lefts[std::size_t(column)];
    }
};

PdfReport::PdfReport() : font_("DejaVu Sans", kBodyPt) {
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(kResolution);
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 20, 5, 20),
                                       QPageLayout::Millimeter));
    writer_->setCreator("Brannomark QUORV");
    texts_ = std::make_unique<PdfTextCache>(font_, writer_.get());
    if (painter_.begin(writer_.get())) painter_.setPen(Qt::black);
}

PdfReport::~PdfReport() {
    if (painter_.isActive()) painter_.end();
}

double PdfReport::points(double pt) const { return pt * kResolution / 72.0; }

void PdfReport::next_page() {
    writer_->newPage();
    y_ = 0;
}

const QImage& PdfReport::logo(const std::string& logo_path) {
    if (logo_) return *logo_;
    CompanyLogo read = read_company_logo(logo_path);
    if (read.unreadable) log::warn("Nie można odczytać pliku logo " + *read.unreadable + ": raport bez logo");
    logo_ = std::move(read.image);
    return *logo_;
}

void PdfReport::add_company_block(const ReportHeader& header) {
    const QImage& logo = this->logo(header.company_logo);
    const double width = writer_->width();
    const double logo_width = logo.isNull() ? 0 : width * 0.4;
    const double text_width = width - logo_width;

    // Three lines, an empty one keeping its place.
    double y = y_;
    const std::string tax = header.company_tin.empty() ? "" : "NIP " + header.company_tin;
    const struct { const std::string& text; bool bold; } lines[] = {
        {header.company_name, true}, {header.company_addr, false}, {tax, false}};
    for (const auto& line : lines) {
        if (line.text.empty()) {
            y += texts_->line_height();
            continue;
        }
        const PdfText& text = texts_->text(line.text, {.bold = line.bold}, text_width);
        text.draw(painter_, QPointF(0, y));
        y += text.height;
    }
    if (!logo.isNull()) {
        const double logo_height = logo_width * logo.height() / std::max(1, logo.width());
        painter_.drawImage(QRectF(text_width, y_, logo_width, logo_height), logo);
        y = std::max(y, y_ + logo_height);
    }
    y_ = y;
}

void PdfReport::add_title(const std::string& title) {
    const PdfText& text = texts_->text(title, {.bold = true, .centred = true}, writer_->width());
    y_ += points(kBodyPt * 0.5);
    text.draw(painter_, QPointF(0, y_));
    // The space below the title gives way to the table that follows it.
    y_ += text.height;
}

double PdfReport::text_width(const std::string& text, bool bold) {
    const std::string key = (bold ? "b" : "r") + text;
    if (auto found = widths_.find(key); found != widths_.end()) return found->second;
    QFont font = font_;
    font.setBold(bold);
    const QFontMetricsF metrics(font, writer_.get());
    double width = 0;
    for (const QString& line : qs(text).split(QChar::LineSeparator)) width = std::max(width, metrics.horizontalAdvance(line));
    widths_.emplace(key, width);
    return width;
}

// The height a row is given when the rows are shared out among the pages: its cells a little
// narrower than drawn, so a page is never given more than it holds.
double PdfReport::measured_height(const PdfRow& row, const TableGeometry& geometry, const QFontMetricsF& metrics) {
    double content = metrics.lineSpacing();
    int column = 0;
    for (const PdfCell& cell : row) {
        double width = 0;
        for (int c = column; c < column + cell.span; ++c)
            width += c == geometry.columns - 1 ? geometry.measured_last : geometry.widths[std::size_t(c)];
        width -= 2 * (geometry.padding + geometry.border);
        const std::string key = std::to_string(column) + ':' + std::to_string(cell.span) + '\n' + cell.text;
        auto found = measures_.find(key);
        if (found == measures_.end()) {
            QString text = qs(cell.text);
            text.replace(QChar::LineSeparator, QChar('\n'));
            const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e9), Qt::TextWordWrap, text);
            found = measures_.emplace(key, box.height()).first;
        }
        content = std::max(content, found->second);
        column += cell.span;
    }
    return content + 2 * (geometry.padding + geometry.border);
}

// The cells' laid-out texts (none for an empty cell) and the row's height: its tallest cell
// and the cell's insets, in whole pixels as the layout gives rows.
double PdfReport::lay_out_row(const PdfRow& row, const TableGeometry& geometry, std::vector<const PdfText*>& cells) {
    cells.clear();
    double content = texts_->line_height();
    int column = 0;
    for (const PdfCell& cell : row) {
        const PdfText* text = nullptr;
        if (!cell.text.empty()) {
            const double width = geometry.cell_width(column, cell.span) - 2 * geometry.padding;
            text = &texts_->text(cell.text, {.bold = cell.style.bold, .centred = cell.style.centred}, width);
            content = std::max(content, text->height);
        }
        cells.push_back(text);
        column += cell.span;
    }
    return std::round(content + 2 * geometry.padding);
}

// Draws a row whose box starts at `top`, with the lines above it and at its sides, and returns its height.
double PdfReport::draw_row(const TableGeometry& geometry, const PdfRow& row, double top) {
    const double height = lay_out_row(row, geometry, row_cells_);
    const double line = geometry.line;
    // The line of each cell joins its neighbour's (and the table's) into one of twice the width.
    lines_.append(QRectF(0, top - 2 * line, geometry.right, 2 * line));
    lines_.append(QRectF(geometry.right - 2 * line, top - 2 * line, 2 * line, height + 4 * line));
    int column = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const PdfCell& cell = row[i];
        const QRectF box(geometry.lefts[std::size_t(column)], top, geometry.cell_width(column, cell.span), height);
        lines_.append(QRectF(box.left() - 2 * line, top - 2 * line, 2 * line, height + 4 * line));
        if (cell.style.grey) painter_.fillRect(box, kGrey);
        if (const PdfText* text = row_cells_[i])
            text->draw(painter_, QPointF(box.left() + geometry.padding, top + (height - text->height) / 2));
        column += cell.span;
    }
    return height;
}

// Draws the lines gathered since the last call.
void PdfReport::draw_lines() {
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::black);
    painter_.drawRects(lines_);
    painter_.restore();
    lines_.clear();
}

// One table of the header rows and `count` body rows from `first`, from the current height down;
// rows that do not fit go on to the next page under a copy of the header rows.
void PdfReport::draw_rows(const TableGeometry& geometry, const std::vector<PdfRow>& header,
                          const std::vector<PdfRow>& body, std::size_t first, std::size_t count) {
    const double line = geometry.line;
    const double page_height = writer_->height();
    double y = y_ + 2 * line;
    for (const PdfRow& row : header) y += draw_row(geometry, row, y) + 2 * line;
    for (std::size_t i = first; i < first + count; ++i) {
        if (y + lay_out_row(body[i], geometry, row_cells_) + 2 * line > page_height && i > first) {
            lines_.append(QRectF(0, y - 2 * line, geometry.right, 2 * line));
            draw_lines();
            next_page();
            y = 2 * line;
            for (const PdfRow& row : header) y += draw_row(geometry, row, y) + 2 * line;
        }
        y += draw_row(geometry, body[i], y) + 2 * line;
    }
    lines_.append(QRectF(0, y - 2 * line, geometry.right, 2 * line));
    draw_lines();
    y_ = y;
}

void PdfReport::add_table(int columns, double cell_padding_pt, const std::vector<PdfRow>& header,
                          const std::vector<PdfRow>& body) {
    measures_.clear();  // kept by column
    TableGeometry geometry;
    geometry.columns = columns;
    geometry.padding = points(cell_padding_pt);
    geometry.border = points(kLinePt);
    geometry.line = std::max(1.0, std::round(geometry.border));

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
    const double page_width = writer_->width();
    double used = 0;
    for (int c = 0; c < columns - 1; ++c) {
        geometry.widths.push_back(content[std::size_t(c)] + 2 * (geometry.padding + geometry.border) + 1);
        used += geometry.widths.back();
    }
    geometry.measured_last = std::max(kMinLastColumn, page_width - used);
    // Each cell has its own line on either side, inside the table's outer line.
    geometry.widths.push_back(std::max(kMinLastColumn, page_width - 2 * geometry.line * (columns + 1) - used));
    double x = 2 * geometry.line;
    for (int c = 0; c < columns; ++c) {
        geometry.lefts.push_back(x);
        x += geometry.widths[std::size_t(c)] + 2 * geometry.line;
    }
    geometry.right = x;

    // The rows of each page as measured: the header rows, then as many rows as fit.
    const QFontMetricsF metrics(font_, writer_.get());
    const double page_height = writer_->height();
    const double slack = metrics.lineSpacing() * 2;
    double header_height = 0;
    for (const PdfRow& row : header) header_height += measured_height(row, geometry, metrics);
    std::vector<double> measured(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) measured[i] = measured_height(body[i], geometry, metrics);

    double available = page_height - y_ - slack;
    if (!body.empty() && available < header_height + measured.front()) {
        next_page();
        available = page_height - slack;
    }
    std::size_t first = 0;
    double filled = header_height;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (filled + measured[i] > available && i > first) {
            draw_rows(geometry, header, body, first, i - first);
            next_page();
            available = page_height - slack;
            first = i;
            filled = header_height;
        }
        filled += measured[i];
    }
    draw_rows(geometry, header, body, first, body.size() - first);
}

void PdfReport::add_small_line(const std::string& text, double size_pt) {
    const PdfText& line = texts_->text(text, {.size_pt = size_pt}, writer_->width());
    y_ += points(kBodyPt * 0.5);
    if (y_ + line.height > writer_->height()) next_page();
    line.draw(painter_, QPointF(0, y_));
    y_ += line.height;
}

MaybeError PdfReport::write(const std::string& path) {
    if (!painter_.isActive() || !painter_.end()) {
        ReportError error{{platform::FileFailureKind::Other, "the PDF device cannot be opened"}, {}};
        error.text = "Error exporting PDF: " + error.failure.system_text;
        return error;
    }
    writer_.reset();
    buffer_.close();
    const std::string_view bytes(buffer_.data().constData(), std::size_t(buffer_.size()));
    if (auto failure = platform::write_file_replacing(path, bytes))
        return ReportError{*failure, "Error writing PDF.: " + failure->system_text};
    return std::nullopt;
}

}  // namespace quorv::report
