#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorv {

// The settings view's number rules for QML: a line edit's text as a number, the integer a member
// takes of it, the text a number is shown as, what a typed key does to a number field and why a
// number field refuses a text.
// Stateless; the engine makes it.
class NumberRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // typed_into_number_field's outcomes
    enum Typed { Taken, Dropped, Refused };
    Q_ENUM(Typed)
    // refusal_of_field_text's outcomes
    enum Refusal { NotRefused, NoNumber, NotWhole, OutOfRange };
    Q_ENUM(Refusal)

    Q_INVOKABLE static Typed typed_key(bool decimal, const QString& kept, const QString& typed);
    Q_INVOKABLE static Refusal refusal(bool decimal, const QString& text);
    Q_INVOKABLE static double decimal_from_text(const QString& text);
    Q_INVOKABLE static double number_from_text(const QString& text);
    Q_INVOKABLE static int integer_from_number(double value);
    Q_INVOKABLE static QString number_text(double value);
};

}  // namespace quorv
