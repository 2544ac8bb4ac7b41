#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>

namespace quorv::test {

// The first visible item of that object name under `root` (a card, a popup), or null.
inline QQuickItem* visible_child(const QObject* root, const char* name) {
    if (!root) return nullptr;
    for (auto* item : root->findChildren<QQuickItem*>(name))
        if (item->isVisible()) return item;
    return nullptr;
}

// The item's `text`, or "<none>" without an item.
inline QString text_of(const QQuickItem* item) { return item ? item->property("text").toString() : QString("<none>"); }

}  // namespace quorv::test
