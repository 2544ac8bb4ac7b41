/*
 * Shapes a paragraph once with Qt's text layout and keeps the resulting glyph runs and total
 * height in a map, so a repeated text costs one lookup. A caller asks for a paragraph, reads its
 * height to place it, then draws it at a point of its choosing.
 */
#include "report/pdf_text_cache.h"

#include <QHashFunctions>
#include <QTextLayout>
#include <QTextOption>

namespace quorv::report {

void PdfText::draw(QPainter& painter, QPointF top_left) const {
    for (const QGlyphRun& run : runs) painter.drawGlyphRun(top_left, run);
}

PdfTextCache::PdfTextCache(QFont font, QPaintDevice* device) : font_(std::move(font)), device_(device) {}

std::size_t PdfTextCache::KeyHash::operator()(const Key& key) const noexcept {
    return qHashMulti(0, QByteArrayView(key.text.data(), qsizetype(key.text.size())), key.width, key.bold, key.centred,
                      key.size_pt);
}

// The returned reference outlives later insertions, since an unordered_map keeps its elements in
// place when it rehashes; callers may therefore hold several results at once.
const PdfText& PdfTextCache::text(const std::string& text, Style style, double width) {
    Key key{text, width, style.bold, style.centred, style.size_pt};
    if (auto found = texts_.find(key); found != texts_.end()) return found->second;

    QFont font = font_;
    font.setBold(style.bold);
    if (style.size_pt > 0) font.setPointSizeF(style.size_pt);
    QTextLayout layout(QString::fromStdString(text), font, device_);
    QTextOption option(style.centred ? Qt::AlignHCenter : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    PdfText laid_out;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, laid_out.height));
        laid_out.height += line.height();
    }
    layout.endLayout();
    laid_out.runs = layout.glyphRuns();
    return texts_.emplace(std::move(key), std::move(laid_out)).first->second;
}

double PdfTextCache::line_height() { return text("X", {}, 1000).height; }

}  // namespace quorv::report
