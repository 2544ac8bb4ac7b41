#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorv {

// Tells screen readers that an item holds the focus although the keyboard focus is on another
// one that takes its keys (a table's current row, whose keys the table's scope takes). Stateless;
// the engine makes it.
class AccessibleFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // The accessibility bridge passes it on only while a screen reader listens.
    Q_INVOKABLE static void tell(QQuickItem* item);
};

}  // namespace quorv
