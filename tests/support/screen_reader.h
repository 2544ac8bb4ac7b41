#pragma once

#include <QAccessible>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <set>
#include <vector>

namespace quorv::test {

// Accessibility switched on while it lives, and the items as a screen reader finds them: by
// their accessible role and name, pressed through their accessible action, and what it reads
// walking the accessibility tree from the window (the focus, a popup's texts). The offscreen
// platform has no accessibility of its own, so every search tells the controls made since the
// last one that a reader is there.
class ScreenReader {
public:
    ScreenReader() { QAccessible::setActive(true); }
    ~ScreenReader() { QAccessible::setActive(false); }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    static QAccessible::Role role_of(QQuickItem* item) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        return face ? face->role() : QAccessible::NoRole;
    }
    static QString name_of(QQuickItem* item) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        return face ? face->text(QAccessible::Name) : QString();
    }
    // The visible items under `root` (a window, a page, a card, a popup) with that role and name.
    static std::vector<QQuickItem*> find(const QObject* root, QAccessible::Role role, const QString& name) {
        QAccessible::setActive(true);
        std::vector<QQuickItem*> found;
        visit(root, [&](QQuickItem* item) {
            if (item->isVisible() && role_of(item) == role && name_of(item) == name &&
                std::find(found.begin(), found.end(), item) == found.end())
                found.push_back(item);
        });
        return found;
    }
    // The item's press action, as a screen reader's "activate" runs it; false without one.
    static bool press(QQuickItem* item) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        QAccessibleActionInterface* actions = face ? face->actionInterface() : nullptr;
        if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) return false;
        actions->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }
    // The names of the objects of the window's accessibility tree that hold the focus.
    static QStringList focused_names(const QQuickWindow* window) {
        QStringList names;
        for (QAccessibleInterface* face : tree(window))
            if (face->state().focused) names << face->text(QAccessible::Name);
        return names;
    }
    // The object of the window's accessibility tree a reader is on: the innermost of those that hold
    // the focus (a popup and its content hold it with the control in them); null when none does.
    static QAccessibleInterface* focused_object(const QQuickWindow* window) {
        QAccessibleInterface* innermost = nullptr;
        for (QAccessibleInterface* face : tree(window))
            if (face->state().focused) innermost = face;
        return innermost;
    }
    // The texts a popup shows that a reader walking the accessibility tree from the window does
    // not hear. A text is heard as static text of its own named by it, or in the name or
    // description of the control it is part of (a button's caption); a field's placeholder in the
    // description of the field or of the accessible item the field holds in its place.
    static QStringList unheard_texts(const QObject* popup) {
        auto* content = qvariant_cast<QQuickItem*>(popup->property("contentItem"));
        QQuickItem* frame = content ? content->parentItem() : nullptr;
        if (!frame) return {"<no popup>"};
        std::set<const QObject*> reached;
        for (QAccessibleInterface* face : tree(frame->window())) reached.insert(face->object());
        auto tells = [&](QQuickItem* item, const QString& text) {
            QAccessibleInterface* face = reached.count(item) ? QAccessible::queryAccessibleInterface(item) : nullptr;
            return face && (face->text(QAccessible::Name).contains(text) ||
                            face->text(QAccessible::Description).contains(text));
        };
        auto heard = [&](QQuickItem* shown, const QString& text) {
            QQuickItem* field = shown->parentItem();
            if (field && field->inherits("QQuickTextInput")) {
                const auto inside = field->childItems();
                return tells(field, text) ||
                       std::any_of(inside.begin(), inside.end(), [&](QQuickItem* item) { return tells(item, text); });
            }
            if (reached.count(shown))
                return ScreenReader::role_of(shown) == QAccessible::StaticText && ScreenReader::name_of(shown) == text;
            QQuickItem* holder = field;
            while (holder && !reached.count(holder)) holder = holder->parentItem();
            return holder && tells(holder, text);
        };
        QStringList unheard;
        std::set<const QQuickItem*> looked_at;
        visit(frame, [&](QQuickItem* shown) {
            const QString text = shown->property("text").toString();
            if (shown->inherits("QQuickText") && shown->isVisible() && !text.trimmed().isEmpty() &&
                looked_at.insert(shown).second && !heard(shown, text))
                unheard << text;
        });
        return unheard;
    }

private:
    // The window's accessibility tree, parents before their children.
    static std::vector<QAccessibleInterface*> tree(const QQuickWindow* window) {
        QAccessible::setActive(true);
        std::vector<QAccessibleInterface*> faces;
        std::set<const QObject*> seen;
        std::vector<QAccessibleInterface*> pending{
            QAccessible::queryAccessibleInterface(const_cast<QQuickWindow*>(window))};
        while (!pending.empty()) {
            QAccessibleInterface* face = pending.back();
            pending.pop_back();
            if (!face || !seen.insert(face->object()).second) continue;
            faces.push_back(face);
            for (int i = face->childCount() - 1; i >= 0; --i) pending.push_back(face->child(i));
        }
        return faces;
    }
    // Every item below `root`, by object children and by visual children (delegates, popups).
    template <class Visit>
    static void visit(const QObject* root, const Visit& take) {
        for (QObject* child : root->children()) {
            if (auto* item = qobject_cast<QQuickItem*>(child)) take(item);
            visit(child, take);
        }
        if (auto* item = qobject_cast<const QQuickItem*>(root))
            for (QQuickItem* child : item->childItems())
                if (child->parent() != root) {
                    take(child);
                    visit(child, take);
                }
        if (auto* window = qobject_cast<const QQuickWindow*>(root)) visit(window->contentItem(), take);
    }
};

}  // namespace quorv::test
