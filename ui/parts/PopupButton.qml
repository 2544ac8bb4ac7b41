import QtQuick
import Quorv

// A popup's own button: a bordered body whose fill darkens while hovered or pressed (pressed wins,
// animated over 80 ms) and a centred 13 px caption. It is at least 70 px wide, wider for a longer
// caption, 30 px high unless given another height. It takes no keyboard focus.
Item {
    id: button
    property string text
    property color caption_color: SchemeColors.text
    property color border_color: SchemeColors.neutral
    property color rest_color: UiStyle.control_background
    property real hover_factor: 0.06
    signal clicked()

    implicitWidth: Math.max(70, caption.implicitWidth)
    implicitHeight: 30

    Rectangle {
        anchors.fill: parent
        radius: 4
        border.width: 1
        border.color: button.border_color
        // A disabled button keeps its rest colour, also under a pointer that was there before.
        color: !button.enabled ? button.rest_color
             : area.pressed ? Qt.darker(button.rest_color, 1.2)
             : area.containsMouse ? Qt.darker(button.rest_color, 1 + button.hover_factor)
             : button.rest_color
        Behavior on color { ColorAnimation { duration: 80; easing.type: Easing.Linear } }

        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: button.clicked()
        }
        Text {
            id: caption
            objectName: "caption"
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            text: button.text
            font.pixelSize: 13
            color: button.caption_color
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: button.text
        }
    }
}
