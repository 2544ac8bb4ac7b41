/*
 * Raises an accessibility focus event for the given item; a null item is ignored.
 */
#include "contract/accessible_focus.h"

#include <QAccessible>

namespace quorv {

void AccessibleFocus::tell(QQuickItem* item) {
    if (!item) return;
    QAccessibleEvent event(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

}  // namespace quorv
