#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorv {

// Keeps the keyboard focus on a control the user can go on from. When a popup closes, the focus
// goes back to the control that had it when the popup opened or, where that control lay in a
// popup that has closed since, to the one that popup would have given it to; never to a control
// whose press acts at once on a recorder or on stored data (its QML property `acts_at_once`), and
// to none where the popup's answer replaced what its opener acts on (its `focus_to_rest`).
// Where none of them can take it (gone, hidden, disabled, or acting at once), and where a control
// outside the popups loses the focus to nothing because it is gone, disabled or hidden, the
// focus rests on `rest`, the control no key makes act. The focus stays where it is when another
// popup holds it, and on nothing when nothing had it at the opening, while another popup is
// open, or when the control was hidden with its page. The engine makes it; PopupSlots tells it
// of every popup, the main window sets `rest`.
class PopupFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem* rest READ rest WRITE set_rest NOTIFY rest_changed)
public:
    // Before `popup` (a Popup) opens and takes the focus; `owner` is an item of its window.
    Q_INVOKABLE void opening(QObject* popup, QQuickItem* owner);
    // After `popup` has closed.
    Q_INVOKABLE void closed(QObject* popup);

    QQuickItem* rest() const { return rest_; }
    void set_rest(QQuickItem* rest);

signals:
    void rest_changed();

private:
    struct Opener {
        QPointer<QQuickItem> control;
        Qt::FocusReason reason;  // how it had the focus: the focus frame shows again after Tab
    };
    struct Opened {
        QPointer<QObject> popup;
        QPointer<QQuickItem> frame;    // the popup's own item, which holds its content
        std::vector<Opener> openers;   // the control that opened it first, then its popup's openers
        QPointer<QQuickWindow> window;
    };

    void give_back(const Opened& opened);
    void follow(QQuickWindow* window);
    void focus_moved();
    void check_lost();
    bool popup_open() const;
    void give_rest(Qt::FocusReason reason);

    std::vector<Opened> open_;
    QPointer<QQuickItem> rest_;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection follow_focus_;
    QMetaObject::Connection follow_rest_window_;
    // The control outside the popups that had the focus last, while `focused_` holds.
    QPointer<QQuickItem> last_;
    bool focused_ = false;
    Qt::FocusReason last_reason_ = Qt::OtherFocusReason;
};

}  // namespace quorv
