import QtQuick

// The keys of a drawn button, given to it as its Keys.forwardTo. Return and Enter press it at once
// (unless `return_presses` is off). Space, as on a push button, only holds it down and presses it
// at its release, so no release is left over for whatever takes the focus once the button has acted.
// A key held down presses once; a held Space is let go without a press when the focus leaves.
Item {
    property bool return_presses: true
    // While Space holds the button down.
    property bool held: false
    readonly property bool button_focused: parent !== null && parent.activeFocus
    signal activated()

    onButton_focusedChanged: if (!button_focused) held = false

    Keys.onPressed: (event) => {
        const confirm = (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && return_presses
        event.accepted = confirm || event.key === Qt.Key_Space
        if (!event.accepted || event.isAutoRepeat) return
        if (confirm) activated()
        else held = true
    }
    Keys.onReleased: (event) => {
        event.accepted = event.key === Qt.Key_Space
        if (!event.accepted || event.isAutoRepeat || !held) return
        held = false
        activated()
    }
}
