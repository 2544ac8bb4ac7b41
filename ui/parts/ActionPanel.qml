import QtQuick
import QtQuick.Layouts
import Quorv

// The rounded bar of a view's column: a row of items 10 px apart, 7 px in from the edges, packed
// to the left, each at its own width. The row is as wide as its items, or with `filling` as wide as
// the bar (the spare width stays at the right; items too wide for it share the bar's width).
Rectangle {
    id: panel
    default property alias buttons: row.data
    property bool filling: false

    Layout.topMargin: 5
    Layout.bottomMargin: 5
    Layout.rightMargin: 10
    Layout.fillWidth: true
    Layout.preferredHeight: row.implicitHeight + 14
    radius: 8
    color: SchemeColors.bar

    RowLayout {
        id: row
        x: 7
        y: 7
        width: panel.filling ? panel.width - 14 : implicitWidth
        spacing: 10
    }
    // Takes the spare width of a filling row; moved behind the items once they are in.
    Item {
        id: spare
        visible: panel.filling
        Layout.fillWidth: true
    }
    Component.onCompleted: spare.parent = row
}
