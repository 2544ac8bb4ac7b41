import QtQuick
import QtQuick.Controls

// A standard combo box of a popup whose Return confirms: while its list is closed, Return and
// Enter raise confirmed() instead of being swallowed by the box; while open they pick an entry.
ComboBox {
    id: box
    signal confirmed()

    function on_return(event: KeyEvent) {
        if (box.popup.visible) event.accepted = false
        else box.confirmed()
    }
    Keys.onReturnPressed: (event) => on_return(event)
    Keys.onEnterPressed: (event) => on_return(event)
}
