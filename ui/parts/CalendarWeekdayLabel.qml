import QtQuick
import QtQuick.Layouts
import Quorv

// A weekday's short name over its column of the date picker's grid.
Text {
    font.pixelSize: 11
    color: SchemeColors.neutral
    horizontalAlignment: Text.AlignHCenter
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
