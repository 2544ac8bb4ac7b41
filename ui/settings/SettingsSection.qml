import QtQuick
import QtQuick.Layouts
import Quorv

// One section of a settings tab: its header (while its title is not empty) over a rounded frame
// whose rows stand 7 px in and 10 px apart.
ColumnLayout {
    id: section

    property alias title: header.text
    default property alias rows: block.data
    property alias header_spacing: section.spacing

    Layout.fillWidth: true
    Layout.topMargin: 5
    Layout.bottomMargin: 5
    Layout.rightMargin: 10
    spacing: 10

    SettingsSectionHeader { id: header }
    Rectangle {
        objectName: "settings_frame"
        Layout.fillWidth: true
        Layout.preferredHeight: block.implicitHeight + 14
        Layout.minimumHeight: block.implicitHeight + 14
        Layout.maximumHeight: block.implicitHeight + 14
        radius: 8
        color: SchemeColors.bar
        ColumnLayout {
            id: block
            x: 7
            y: 7
            width: parent.width - 14
            spacing: 10
        }
    }
}
