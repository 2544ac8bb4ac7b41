#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace quorv::test {

// Reaches the items of a real window and drives it with the pointer and the keys.
struct WindowDriver {
    QQuickWindow* window = nullptr;

    static bool wait_until(const std::function<bool()>& done, int ms = 5000) { return QTest::qWaitFor(done, ms); }

    // Every object under the window's content (popups included) that `take` accepts, each once.
    std::vector<QObject*> all(const std::function<bool(QObject*)>& take) const {
        std::vector<QObject*> found;
        find_all(window->contentItem(), take, found);
        std::vector<QObject*> out;
        for (QObject* o : found)
            if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
        return out;
    }
    // The visible item of that object name.
    QQuickItem* named(const char* name) const {
        for (QObject* o : all([name](QObject* c) { return c->objectName() == name && qobject_cast<QQuickItem*>(c); }))
            if (auto* item = qobject_cast<QQuickItem*>(o); item->isVisible()) return item;
        return nullptr;
    }
    // The first item of a QML type (class name prefix) whose text is `text`.
    QQuickItem* captioned(const char* type, const QString& text) const {
        auto found = all([&](QObject* o) {
            return QString(o->metaObject()->className()).startsWith(type) && o->property("text").toString() == text;
        });
        return found.empty() ? nullptr : qobject_cast<QQuickItem*>(found.front());
    }
    // The visible items of a QML type.
    std::vector<QQuickItem*> of_type(const char* type) const {
        std::vector<QQuickItem*> out;
        for (QObject* o : all([type](QObject* c) { return QString(c->metaObject()->className()).startsWith(type); }))
            if (auto* item = qobject_cast<QQuickItem*>(o); item && item->isVisible()) out.push_back(item);
        return out;
    }
    void click(QQuickItem* item) const {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
    void type(const QString& text) const {
        for (QChar c : text) QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const { QTest::keyClick(window, k, modifiers); }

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
};

}  // namespace quorv::test
