#pragma once

// What the popup of the changes not stored shows: its lines, each a change with the reason it was
// not stored, as the window draws them.
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QStringList>

namespace quorv::test {

// The first item of that object name that `from` draws (itself included), or null; a repeater's
// delegates are found too, though they are no object children of the popup.
inline QQuickItem* drawn_item(QQuickItem* from, const QString& name) {
    if (!from) return nullptr;
    if (from->objectName() == name) return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* hit = drawn_item(child, name)) return hit;
    return nullptr;
}

// The lines of the popup `popup` (ChangeNotStoredPopup, or the fetch summary's with its `prefix`),
// in their order, each "change|reason".
inline QStringList told_not_stored(const QObject* popup, const QString& prefix = "not_stored_") {
    auto* content = popup ? qvariant_cast<QQuickItem*>(popup->property("contentItem")) : nullptr;
    QQuickItem* frame = content ? content->parentItem() : nullptr;
    QStringList lines;
    for (int i = 0;; ++i) {
        QQuickItem* line = drawn_item(frame, prefix + QString::number(i));
        if (!line) return lines;
        QQuickItem* change = drawn_item(line, "not_stored_change");
        QQuickItem* reason = drawn_item(line, "not_stored_reason");
        lines << (change ? change->property("text").toString() : "<none>") + "|" +
                     (reason ? reason->property("text").toString() : "<none>");
    }
}

}  // namespace quorv::test
