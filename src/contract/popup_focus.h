#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorv {

// Gives the keyboard focus back when a popup closes: to the control that had it when the popup
// opened or, where that control lay in a popup that has closed since, to the one that popup would
// have given it to; to the first control of the popup's page when none of them can take it (gone,
// hidden or disabled). A control given the focus back that loses it to nothing at once (a delete
// button whose row is deleted) hands it to the page's first control too. The focus stays where it
// is when another popup holds it, and on nothing when nothing had it at the opening. The engine
// makes it; PopupSlots tells it of every popup.
class PopupFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Before `popup` (a Popup) opens and takes the focus; the first control of `page` takes the
    // focus when no control that opened the popup can.
    Q_INVOKABLE void opening(QObject* popup, QQuickItem* page);
    // After `popup` has closed.
    Q_INVOKABLE void closed(QObject* popup);

private:
    struct Opener {
        QPointer<QQuickItem> control;
        Qt::FocusReason reason;  // how it had the focus: the focus frame shows again after Tab
    };
    struct Opened {
        QPointer<QObject> popup;
        QPointer<QQuickItem> frame;    // the popup's own item, which holds its content
        std::vector<Opener> openers;   // the control that opened it first, then its popup's openers
        QPointer<QQuickItem> page;
    };

    void give_back(const Opened& opened);
    void watch(QQuickItem* control, QQuickItem* page, Qt::FocusReason reason);
    void check_watched();
    static void give_first_control(QQuickItem* page, Qt::FocusReason reason);

    std::vector<Opened> open_;
    QPointer<QQuickItem> watched_;
    QPointer<QQuickItem> watched_page_;
    Qt::FocusReason watched_reason_ = Qt::OtherFocusReason;
    QMetaObject::Connection watch_focus_;
    QMetaObject::Connection watch_gone_;
};

}  // namespace quorv
