import QtQuick
import QtQuick.Controls
import Quorv

// Opens the main window's popups: a fresh instance per opening, centred once in the
// window, one main-window popup at a time. One slot per popup name holds its instance.
QtObject {
    id: host

    // The item the popups belong to (the window's content item).
    required property Item window_item
    property var slots: ({})

    function open(name) {
        const component = Qt.createComponent(Qt.resolvedUrl("../popups/" + name + ".qml"))
        if (component.status !== Component.Ready) {
            console.error("Nie można utworzyć okna " + name + ": " + component.errorString())
            Qt.exit(1)
            return
        }
        const popup = component.createObject(window_item)
        popup.x = window_item.width * 0.5 - popup.width * 0.5
        popup.y = window_item.height * 0.5 - popup.height * 0.5
        close(name)
        for (const other of Object.keys(slots)) {
            if (slots[other] && slots[other].opened) slots[other].close()
        }
        popup.closed.connect(() => {
            // The host may be gone already when the window closes.
            if (typeof slots !== "undefined" && slots && slots[name] === popup) delete slots[name]
        })
        popup.open()
        slots[name] = popup
        if (popup.start_up) popup.start_up()
    }

    function close(name) {
        const popup = slots[name]
        delete slots[name]
        if (popup) popup.close()
    }

    // Names of the popups shown now.
    function open_names() {
        const names = []
        for (const name in slots) {
            if (slots[name] && slots[name].opened) names.push(name)
        }
        return names
    }

    function instance(name) { return slots[name] ? slots[name] : null }

    property Connections requests: Connections {
        target: MainWindow
        function onPopup_open_requested(name) { host.open(name) }
        function onPopup_close_requested(name) { host.close(name) }
    }
}
