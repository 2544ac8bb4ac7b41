#pragma once

#include <QObject>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace quorv::test {

// Finds the items of a real window and drives it with the pointer and the keyboard, as a user does.
class QuickDriver {
public:
    explicit QuickDriver(QQuickWindow* window = nullptr) : window_(window) {}
    void set_window(QQuickWindow* window) { window_ = window; }
    QQuickWindow* driven_window() const { return window_; }

    // Every object under the window's content that `take` accepts, each once (popups included:
    // they are reparented into the overlay).
    std::vector<QObject*> all(const std::function<bool(QObject*)>& take) const {
        std::vector<QObject*> found;
        find_all(window_->contentItem(), take, found);
        std::vector<QObject*> out;
        for (QObject* o : found)
            if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
        return out;
    }
    // The first visible item with that object name, or null.
    QQuickItem* named(const char* name) const {
        auto found = all([name](QObject* o) { return o->objectName() == name && qobject_cast<QQuickItem*>(o); });
        for (QObject* o : found)
            if (auto* item = qobject_cast<QQuickItem*>(o); item->isVisible()) return item;
        return nullptr;
    }
    // The first visible item with that object name, for a step that needs it (see `present`).
    QQuickItem* item(const char* name) const { return present(named(name), name); }
    // The item that the visible item `name` holds in its property `part` (a form row's `edit` or
    // `chooser`), for a step that needs it (see `present`).
    QQuickItem* part_of(const char* name, const char* part) const {
        QQuickItem* holder = named(name);
        return present(holder ? qvariant_cast<QQuickItem*>(holder->property(part)) : nullptr,
                       std::string(name) + "." + part);
    }
    // The child item of that index of the visible item `name` (a settings row's field), for a step
    // that needs it (see `present`).
    QQuickItem* child_of(const char* name, qsizetype index) const {
        QQuickItem* holder = named(name);
        return present(holder ? holder->childItems().value(index) : nullptr,
                       std::string(name) + " child " + std::to_string(index));
    }
    // `found`, or where it is null a failure of the test and a hidden, disabled stand-in, so that a
    // missing item fails the test instead of ending the test program.
    QQuickItem* present(QQuickItem* found, const std::string& what) const {
        if (found) return found;
        ADD_FAILURE() << "no item " << what;
        auto* stand_in = new QQuickItem;
        stand_in->setParent(window_);
        stand_in->setVisible(false);
        stand_in->setEnabled(false);
        return stand_in;
    }
    // The first object of a QML type (class name prefix) whose `text` is the text, or null.
    QQuickItem* captioned(const char* type, const QString& text) const {
        auto found = all([&](QObject* o) {
            return QString(o->metaObject()->className()).startsWith(type) && o->property("text").toString() == text;
        });
        return found.empty() ? nullptr : qobject_cast<QQuickItem*>(found.front());
    }
    // Every object of a QML type (class name prefix).
    std::vector<QObject*> of_type(const char* type) const {
        return all([type](QObject* o) { return QString(o->metaObject()->className()).startsWith(type); });
    }
    // The first open popup of a QML type, or null.
    QObject* open_popup(const char* type) const {
        for (QObject* o : of_type(type))
            if (o->property("opened").toBool()) return o;
        return nullptr;
    }

    // Polishes and renders the window as its next frame would, so layouts follow every change.
    void lay_out() const { static_cast<void>(window_->grabWindow()); }

    static QPointF centre_in_scene(const QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }
    // Clicks the item's centre where the user sees it: the window is laid out first, so a button a
    // pending layout is about to move is not missed on a busy machine.
    void click(const QQuickItem* item) const {
        if (!item) {
            ADD_FAILURE() << "no item to click";
            return;
        }
        lay_out();
        QTest::mouseClick(window_, Qt::LeftButton, {}, centre_in_scene(item).toPoint());
    }
    void click_at(QPointF scene_point) const { QTest::mouseClick(window_, Qt::LeftButton, {}, scene_point.toPoint()); }
    // One notch of the wheel over `item`, up for a positive `notches` (down for a negative), `ms`
    // after the last: a list reads the wheel's speed from the events' times and ignores a repeated one.
    // A list comes to rest before the call returns, so each notch moves it as far on a busy machine as
    // on a quiet one, and a click that follows is not taken for a stop of its flick.
    void wheel(const QQuickItem* item, ulong ms, int notches) const {
        const QPointF at = centre_in_scene(item);
        QWheelEvent event(at, window_->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(ms);
        QCoreApplication::sendEvent(window_, &event);
        EXPECT_TRUE(QTest::qWaitFor([item] { return !item->property("moving").toBool(); }, 5000)) << "the list never rests";
    }
    // Whether the entry lies wholly inside the visible part of its list.
    static bool in_view(const QQuickItem* entry, const QQuickItem* list) {
        const qreal y = entry->mapToItem(list, QPointF(0, 0)).y();
        return entry->isVisible() && y >= 0 && y + entry->height() <= list->height();
    }
    void type(const QString& text) const {
        for (QChar c : text) QTest::sendKeyEvent(QTest::Click, window_, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(window_, k, modifiers);
    }
    // The focused control's object name, else its caption.
    QString focused_control() const {
        QQuickItem* item = window_->activeFocusItem();
        if (!item) return "<none>";
        return item->objectName().isEmpty() ? item->property("text").toString() : item->objectName();
    }
    // Tabs from the navigation to the visible control of this object name or caption.
    bool tab_to(const QString& control) const {
        item("nav_entries")->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < 40 && focused_control() != control; ++i) key(Qt::Key_Tab);
        return focused_control() == control;
    }

private:
    static void find_all(QObject* root, const std::function<bool(QObject*)>& take, std::vector<QObject*>& out) {
        for (QObject* child : root->children()) {
            if (take(child)) out.push_back(child);
            find_all(child, take, out);
        }
        if (auto* item = qobject_cast<QQuickItem*>(root))
            for (QQuickItem* child : item->childItems())
                if (child->parent() != root) {
                    if (take(child)) out.push_back(child);
                    find_all(child, take, out);
                }
    }

    QQuickWindow* window_;
};

}  // namespace quorv::test
