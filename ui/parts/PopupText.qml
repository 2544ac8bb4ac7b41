import QtQuick
import QtQuick.Layouts
import Quorv

// One line of a popup's message, as wide as the popup's content.
Text {
    Layout.fillWidth: true
    color: SchemeColors.text
    font.pixelSize: 13
    wrapMode: Text.Wrap
}
