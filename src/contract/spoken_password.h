#pragma once

#include "contract/contract_macros.h"

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorv {

// What screen readers are told of a password field, in its place (the field itself is kept out of
// the accessibility tree, where its text would be its value): a password edit named by `caption`,
// described by `description` (its mask, or its placeholder while empty), focused while `focused`.
// Qt's own accessible items give a password edit no name, so this item has an accessible interface
// of its own. Give it an `Accessible` property too, so that its parent lists it among its children.
class SpokenPassword : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QUORV_PROPERTY(QString, caption, {})
    QUORV_PROPERTY(QString, description, {})
    QUORV_PROPERTY(bool, focused, false)
public:
    explicit SpokenPassword(QQuickItem* parent = nullptr);
};

}  // namespace quorv
