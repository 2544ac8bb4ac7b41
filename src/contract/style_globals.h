#pragma once

#include "contract/color_scheme.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorv {

// Follows the colour scheme: `dark()` and a signal after each switch.
class SchemeFollower : public QObject {
    Q_OBJECT
public:
    SchemeFollower();
    bool dark() const { return dark_; }

signals:
    void scheme_changed();

private:
    void refresh();

    bool dark_;
    PaletteWatch watch_;
};

// The dark-scheme flag every view colours itself by. One instance per QML engine.
class UiStyleMetrics : public SchemeFollower {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark_scheme READ dark NOTIFY scheme_changed)
};

// The palette colours of the standard controls, for the dark or the light scheme.
class UiStyle : public SchemeFollower {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor foreground READ foreground NOTIFY scheme_changed)
    Q_PROPERTY(QColor accent_background READ accent_background NOTIFY scheme_changed)
    Q_PROPERTY(QColor accent_foreground READ accent_foreground NOTIFY scheme_changed)
    Q_PROPERTY(QColor control_background READ control_background NOTIFY scheme_changed)
public:
    QColor foreground() const;
    QColor accent_background() const;
    QColor accent_foreground() const;
    QColor control_background() const;
};

}  // namespace quorv
