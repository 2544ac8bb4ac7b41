import QtQuick
import Quorv

// One header cell of a data table: a caption on the header colour; a click anywhere raises clicked.
// The caption ends in "…" where it does not fit the part of the cell in view (`shown_width`).
Item {
    id: cell
    property string text
    property real shown_width: width
    signal clicked()

    height: 34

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
        Accessible.role: Accessible.StaticText
        Accessible.name: cell.text
    }
    Rectangle {
        y: 33
        width: cell.width
        height: 1
        color: SchemeColors.bar
    }
    MouseArea {
        anchors.fill: parent
        onClicked: cell.clicked()
    }
}
