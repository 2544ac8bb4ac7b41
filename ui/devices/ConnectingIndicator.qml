import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// Shown while a link to a newly attached recorder is being set up.
RowLayout {
    objectName: "connecting_indicator"
    spacing: 8
    BusyIndicator {
        running: parent.visible
        Layout.preferredWidth: 16
        Layout.preferredHeight: 16
        Layout.maximumWidth: 16
        Layout.maximumHeight: 16
        Layout.alignment: Qt.AlignTop
    }
    Text {
        text: UiTexts.lbl_connecting
        font.pixelSize: 14
        color: SchemeColors.text
        verticalAlignment: Text.AlignVCenter
        Layout.fillHeight: true
        Layout.fillWidth: true
    }
}
