import QtQuick
import Quorv

// Holds one view, sized to the page area; shows it only while it is the current page. A hidden
// view stays alive, and lets the keyboard focus go: no key typed after its page is left reaches it.
Item {
    id: slot
    required property int page
    default property PageView view

    objectName: "page_" + page
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    visible: MainWindow.current_page === page
    onVisibleChanged: {
        const focused = Window.activeFocusItem
        if (visible || !focused) return
        for (let above = focused.parent; above; above = above.parent) {
            if (above === slot) {
                focused.focus = false
                return
            }
        }
    }

    onViewChanged: {
        if (!view) return
        view.parent = slot
        view.width = Qt.binding(() => slot.width)
        view.height = Qt.binding(() => slot.height)
    }
}
