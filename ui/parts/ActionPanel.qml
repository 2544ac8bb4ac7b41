import QtQuick
import QtQuick.Layouts
import Quorv

// The rounded bar of action buttons under a view's table: the buttons keep their own width and
// are packed to the left, 10 px apart, 7 px in from the edges. It sits in the page's column.
Rectangle {
    id: panel
    default property alias buttons: row.data

    Layout.topMargin: 5
    Layout.bottomMargin: 5
    Layout.rightMargin: 10
    Layout.fillWidth: true
    Layout.preferredHeight: row.implicitHeight + 14
    radius: 8
    color: SchemeColors.bar

    // As wide as its buttons: they stay on the left.
    RowLayout {
        id: row
        x: 7
        y: 7
        spacing: 10
    }
}
