import QtQuick
import QtQuick.Layouts
import Quorv

// One line of a popup's message, as wide as the popup's content.
Text {
    // The full width from the start, so the wrapped height is right before the first layout.
    width: parent ? parent.width : implicitWidth
    Layout.fillWidth: true
    color: SchemeColors.text
    font.pixelSize: 13
    wrapMode: Text.Wrap
}
