import QtQuick
import QtQuick.Layouts
import Quorv

// One build of the version choice: a round mark (dotted while `marked`) and the caption; faded
// and deaf to clicks while the build is not offered. An offered build is a Tab stop with a focus
// frame, picked by Space; screen readers find it as a radio button named by its caption.
Item {
    id: option
    property string caption
    property bool offered: false
    property bool marked: false
    signal clicked()

    function pick() {
        if (offered) clicked()
    }

    readonly property color tint: offered ? SchemeColors.text : SchemeColors.neutral
    opacity: offered ? 1 : 0.45
    Layout.fillWidth: true
    Layout.preferredHeight: 22
    activeFocusOnTab: offered

    Accessible.role: Accessible.RadioButton
    Accessible.name: caption
    Accessible.checkable: true
    Accessible.checked: offered && marked
    Accessible.focusable: offered
    Accessible.focused: activeFocus
    Accessible.onPressAction: pick()

    Keys.forwardTo: [keys]

    Rectangle {
        objectName: "focus_frame"
        anchors.fill: parent
        anchors.margins: -2
        radius: 4
        color: "transparent"
        border.width: 2
        border.color: UiStyle.accent_background
        visible: option.activeFocus
    }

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
            Accessible.ignored: true
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: option.offered
        onClicked: option.clicked()
    }

    ButtonKeys {
        id: keys
        return_presses: false
        onActivated: option.pick()
    }
}
