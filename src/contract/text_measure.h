#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorv {

// Text lengths as the user sees them, for QML (a JavaScript length counts UTF-16 units).
// Stateless; the engine makes it.
class TextMeasure : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // User-perceived characters (grapheme clusters): "e" with a combining accent counts once.
    Q_INVOKABLE static int grapheme_count(const QString& text);
};

}  // namespace quorv
