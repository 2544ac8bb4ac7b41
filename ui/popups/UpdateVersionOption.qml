import QtQuick
import QtQuick.Layouts
import Quorv

// One build of the version choice: a round mark (dotted while `marked`) and the caption; faded
// and deaf to clicks while the build is not offered.
Item {
    id: option
    property string caption
    property bool offered: false
    property bool marked: false
    signal clicked()

    readonly property color tint: offered ? SchemeColors.text : SchemeColors.neutral
    opacity: offered ? 1 : 0.45
    Layout.fillWidth: true
    Layout.preferredHeight: 22

    RowLayout {
        anchors.fill: parent
        spacing: 8
        Rectangle {
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            Layout.alignment: Qt.AlignTop
            radius: 8
            color: "transparent"
            border.width: 2
            border.color: option.tint
            Rectangle {
                objectName: "mark_dot"
                x: 4
                y: 4
                width: 8
                height: 8
                radius: 4
                color: option.tint
                visible: option.offered && option.marked
            }
        }
        Text {
            text: option.caption
            color: option.tint
            verticalAlignment: Text.AlignVCenter
            Layout.fillWidth: true
            Layout.preferredHeight: 22
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: option.offered
        onClicked: option.clicked()
    }
}
