#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorv {

// The settings view's number rules for QML: a line edit's text as a number, the integer a member
// takes of it, and the text a number is shown as. Stateless; the engine makes it.
class NumberRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    Q_INVOKABLE static double number_from_text(const QString& text);
    Q_INVOKABLE static int integer_from_number(double value);
    Q_INVOKABLE static QString number_text(double value);
};

}  // namespace quorv
