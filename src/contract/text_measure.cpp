/*
 * Counts grapheme clusters by stepping over their boundaries: "ab" gives 1, 2, then -1, so 2;
 * empty text gives 0.
 */
#include "contract/text_measure.h"

#include <QTextBoundaryFinder>

namespace quorv {

int TextMeasure::grapheme_count(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0) ++count;
    return count;
}

}  // namespace quorv
