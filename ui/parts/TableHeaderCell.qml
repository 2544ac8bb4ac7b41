import QtQuick
import Quorv

// One header cell of a data table: a caption on the header colour; a click anywhere raises clicked.
// It is a Tab stop pressed by Space and Return, a button named by its caption to screen readers.
// The caption ends in "…" where it does not fit the part of the cell in view (`shown_width`).
Item {
    id: cell
    property string text
    property real shown_width: width
    signal clicked()

    height: 34
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onPressAction: clicked()
    Keys.forwardTo: [keys]

    Rectangle {
        anchors.fill: parent
        color: SchemeColors.bar
    }
    Text {
        x: 12
        width: Math.min(cell.width, cell.shown_width) - 24
        height: cell.height
        text: cell.text
        font.pixelSize: 13
        font.weight: 600
        color: SchemeColors.neutral
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    Rectangle {
        y: 33
        width: cell.width
        height: 1
        color: SchemeColors.bar
    }
    // The focus frame, inside the part of the cell in view.
    Rectangle {
        visible: cell.activeFocus
        width: Math.min(cell.width, cell.shown_width)
        height: cell.height
        color: "transparent"
        radius: 2
        border.width: 2
        border.color: UiStyle.accent_background
    }
    MouseArea {
        anchors.fill: parent
        onClicked: cell.clicked()
    }

    ButtonKeys {
        id: keys
        onActivated: cell.clicked()
    }
}
