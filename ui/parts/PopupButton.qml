import QtQuick
import Quorv

// A popup's own button: a bordered body whose fill darkens while hovered or pressed (pressed wins,
// animated over 80 ms) and a centred 13 px caption. It is at least 70 px wide, wider for a longer
// caption, 30 px high unless given another height. Screen readers find it as a button named by
// its caption, which they can press. With `tab_stop` it takes a place in the Tab order, shows a
// focus frame while focused and is pressed by Space (and by Return or Enter unless
// `return_presses` is off), its fill darkened while Space holds it down; without it, it takes no
// keyboard focus. An `elides` caption is shown whole while it fits inside the border and ends in
// "…" only when it does not; otherwise the caption keeps its natural width.
Item {
    id: button
    property string text
    property color caption_color: SchemeColors.text
    property color border_color: SchemeColors.neutral
    property color rest_color: UiStyle.control_background
    property real hover_factor: 0.06
    property bool tab_stop: false
    property bool return_presses: true
    property bool elides: false
    readonly property real caption_width: caption.implicitWidth
    signal clicked()

    function press() {
        if (enabled) clicked()
    }

    implicitWidth: Math.max(70, caption.implicitWidth)
    implicitHeight: 30
    activeFocusOnTab: tab_stop && enabled

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: tab_stop
    Accessible.focused: activeFocus
    Accessible.onPressAction: press()

    Keys.forwardTo: [keys]

    Rectangle {
        anchors.fill: parent
        radius: 4
        border.width: button.activeFocus ? 2 : 1
        border.color: button.activeFocus ? UiStyle.accent_background : button.border_color
        // A disabled button keeps its rest colour, also under a pointer that was there before.
        color: !button.enabled ? button.rest_color
             : area.pressed || keys.held ? Qt.darker(button.rest_color, 1.2)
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
            width: button.elides ? Math.min(implicitWidth, parent.width - 2) : implicitWidth
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            text: button.text
            font.pixelSize: 13
            color: button.caption_color
            verticalAlignment: Text.AlignVCenter
            elide: button.elides ? Text.ElideRight : Text.ElideNone
            Accessible.ignored: true
        }
    }

    ButtonKeys {
        id: keys
        return_presses: button.return_presses
        onActivated: button.press()
    }
}
