#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPaintDevice>
#include <QPainter>

#include <memory>
#include <string>
#include <unordered_map>

namespace quorv::report {

// A paragraph of plain text laid out for one width, ready to be drawn as often as it occurs.
struct PdfText {
    QList<QGlyphRun> runs;
    double height = 0;  // the sum of its lines' heights

    void draw(QPainter& painter, QPointF top_left) const;
};

// Laid-out paragraphs kept by text, style and width: a report repeats the same dates, times and
// durations on every page, and each is shaped once.
class PdfTextCache {
public:
    struct Style {
        bool bold = false;
        bool centred = false;
        double size_pt = 0;  // 0: the base font's size
    };

    PdfTextCache(QFont font, QPaintDevice* device);

    // `text` wrapped at word boundaries (or anywhere, for a word longer than `width`);
    // a line separator breaks the line.
    const PdfText& text(const std::string& text, Style style, double width);
    // The height of one line of the base font, which an empty paragraph takes too.
    double line_height();

private:
    struct Key {
        std::string text;
        double width;
        bool bold;
        bool centred;
        double size_pt;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };

    QFont font_;
    QPaintDevice* device_;
    std::unordered_map<Key, PdfText, KeyHash> texts_;
};

}  // namespace quorv::report
