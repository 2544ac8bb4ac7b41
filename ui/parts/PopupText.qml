import QtQuick
import Quorv

// One line of a popup's message.
Text {
    width: parent ? parent.width : implicitWidth
    color: UiStyleMetrics.dark_color_scheme ? "#E8E8E8" : "#000000"
    font.pixelSize: 13
    wrapMode: Text.Wrap
}
