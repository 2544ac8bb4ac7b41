import QtQuick
import Quorv

// A navigation caption measured on one line, rounded up to a whole pixel.
Text {
    width: Math.ceil(implicitWidth)
    height: 0
    font.pixelSize: 12
    wrapMode: Text.NoWrap
    color: UiStyle.foreground
}
