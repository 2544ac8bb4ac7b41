#pragma once

#include <QString>
#include <QStringList>

namespace quorv {

// What the popup of the changes not stored tells: each change with the reason it was not stored,
// in the order told; a change told again for the same reason is told once.
class NotStoredTold {
public:
    void clear();
    void add(const QString& change, const QString& reason);

    // The changes, and the reason for each at the same place.
    const QStringList& changes() const { return changes_; }
    const QStringList& reasons() const { return reasons_; }
    // What a screen reader says of them: each change and its reason, one a line.
    QString spoken() const;

private:
    QStringList changes_;
    QStringList reasons_;
};

}  // namespace quorv
