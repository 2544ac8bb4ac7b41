import QtQuick
import QtQuick.Controls

// A standard combo box of a popup whose Return confirms: while its list is closed, Return and
// Enter raise confirmed() instead of being swallowed by the box; while open they pick an entry.
// Its open list is modal in place of the PopupFrame around it, so the wheel scrolls the list and a
// click outside the popup still reaches nothing behind it.
ComboBox {
    id: box
    signal confirmed()

    popup.modal: true
    popup.dim: false

    function on_return(event: KeyEvent) {
        if (box.popup.visible) event.accepted = false
        else box.confirmed()
    }
    Keys.onReturnPressed: (event) => on_return(event)
    Keys.onEnterPressed: (event) => on_return(event)
}
