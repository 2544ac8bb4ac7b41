import QtQuick
import QtQuick.Layouts
import Quorv

// A card or tile of the devices page in the bar colour: as high as its content, its padding and the
// 24 px that the page's rows add to every card and tile.
Rectangle {
    property real content_height

    implicitHeight: content_height + 24 + 24
    height: implicitHeight
    Layout.minimumHeight: implicitHeight
    Layout.maximumHeight: implicitHeight
    radius: 8
    color: SchemeColors.bar
}
