/*
 * Gives each SpokenPassword an accessible interface, made by a factory that Qt consults when
 * assistive technology asks about an object. The first item constructed installs the factory. The
 * interface keeps no copies: caption, description, focus, visibility and position are read from
 * the item at every query.
 */
#include "contract/spoken_password.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickWindow>

#include <mutex>

namespace quorv {
namespace {

class SpokenPasswordInterface : public QAccessibleObject {
public:
    explicit SpokenPasswordInterface(SpokenPassword* item) : QAccessibleObject(item) {}

    QWindow* window() const override { return item()->window(); }
    // The nearest item above whose interface lists this one among its children (items without an
    // interface of their own, or ignored ones, lend their children to the one above them).
    QAccessibleInterface* parent() const override {
        QQuickWindow* shown_in = item()->window();
        for (QQuickItem* above = item()->parentItem(); above; above = above->parentItem()) {
            // The window's interface stands for its content item, so the climb ends there. An item
            // in no window can still be given a parent by the check below, or else gets null.
            if (shown_in && above == shown_in->contentItem()) return QAccessible::queryAccessibleInterface(shown_in);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(above);
            if (face && face->indexOfChild(this) >= 0) return face;
        }
        return nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return item()->get_caption();
        if (kind == QAccessible::Description) return item()->get_description();
        // Other kinds, Value among them, are answered with an empty string; the item has no
        // password text to give.
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.passwordEdit = true;
        state.focusable = true;
        state.focused = item()->get_focused();
        // An item in no window counts as invisible too, in step with `rect`, which then has no
        // screen position to report.
        state.invisible = !item()->isVisible() || !item()->window();
        state.disabled = !item()->isEnabled();
        return state;
    }
    QRect rect() const override {
        const QQuickWindow* shown_in = item()->window();
        if (!shown_in || !item()->isVisible()) return {};
        // Item to window, then window to screen: a corner at (10, 20) in a window whose content
        // starts at (100, 200) is reported at (110, 220). Fractions of the size are cut off, so a
        // width of 99.8 becomes 99.
        const QPointF corner = item()->mapToScene(QPointF(0, 0));
        return {shown_in->mapToGlobal(corner.toPoint()), QSize(static_cast<int>(item()->width()),
                                                               static_cast<int>(item()->height()))};
    }

private:
    SpokenPassword* item() const { return static_cast<SpokenPassword*>(object()); }
};

QAccessibleInterface* spoken_password_interface(const QString& class_name, QObject* object) {
    // Qt offers the factory objects of other classes as well; null leaves them to other factories.
    // The name includes the namespace, and the match is what makes the cast below valid.
    if (class_name != QLatin1String(SpokenPassword::staticMetaObject.className())) return nullptr;
    return new SpokenPasswordInterface(static_cast<SpokenPassword*>(object));
}

}  // namespace

SpokenPassword::SpokenPassword(QQuickItem* parent) : QQuickItem(parent) {
    static std::once_flag installed;
    // The flag is shared by all items, so ten password fields still install the factory once.
    std::call_once(installed, [] { QAccessible::installFactory(spoken_password_interface); });
}

}  // namespace quorv
