/*
 * Keeps a change and its reason at the same index of two lists, so both must grow and empty
 * together.
 */
#include "contract/not_stored_told.h"

namespace quorv {

void NotStoredTold::clear() {
    changes_.clear();
    reasons_.clear();
}

void NotStoredTold::add(const QString& change, const QString& reason) {
    // The same change with a different reason stays a separate entry.
    for (qsizetype i = 0; i < changes_.size(); ++i)
        if (changes_[i] == change && reasons_[i] == reason) return;
    changes_ << change;
    reasons_ << reason;
}

QString NotStoredTold::spoken() const {
    QStringList lines;
    for (qsizetype i = 0; i < changes_.size(); ++i) lines << changes_[i] + ": " + reasons_[i];
    return lines.join('\n');
}

}  // namespace quorv
