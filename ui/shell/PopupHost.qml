import QtQuick
import Quorv

// Opens the main window's popups by name (MainWindow.popup_names, each the file popups/<name>.qml):
// a fresh instance per opening, centred once in the window, one main-window popup at a time, but
// for the one the line shows over it (MainWindow.popup_over). Which one is shown, and which wait
// for it, MainWindow's popup line decides; a popup that closes lets the next waiting one show. An
// unknown name is logged as an error and opens nothing.
QtObject {
    id: host

    // The item the popups belong to (the window's content item).
    required property Item window_item

    property PopupSlots slots: PopupSlots {
        owner: host.window_item
        window_width: host.window_item.width
        window_height: host.window_item.height
        exclusive: true
        onLeft: (kind) => host.show(MainWindow.popup_closed(kind))
    }

    function open(name: string) {
        if (!MainWindow.is_popup_name(name)) return
        show(MainWindow.popup_opened(name))
    }

    function close(name: string) {
        slots.close(name)
        show(MainWindow.popup_closed(name))
    }

    // Shows a fresh instance of `name` in place of the popup shown; an empty name shows nothing.
    function show(name: string) {
        if (name === "") return
        const component = Qt.createComponent(Qt.resolvedUrl("../popups/" + name + ".qml"))
        if (component.status !== Component.Ready) {
            console.error("Nie można utworzyć okna " + name + ": " + component.errorString())
            show(MainWindow.popup_closed(name))
            return
        }
        const made = MainWindow.popup_over(name) ? slots.open_over(name, component) : slots.open(name, component)
        if (!made) show(MainWindow.popup_closed(name))
    }

    // Names of the popups shown now, and the popup shown under a name (untyped: C++ reads them).
    function open_names() { return slots.open_kinds() }
    function instance(name) { return slots.instance(name) }

    property Connections requests: Connections {
        target: MainWindow
        function onPopup_open_requested(name) { host.open(name) }
        function onPopup_close_requested(name) { host.close(name) }
        function onPopup_show_requested(name) { host.show(name) }
    }
}
