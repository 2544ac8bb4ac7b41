import QtQuick
import QtQuick.Layouts
import Quorv

// A popup's centred message: wraps at word boundaries within the popup's content width.
PopupText {
    width: parent ? parent.width : implicitWidth
    Layout.fillWidth: true
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
}
