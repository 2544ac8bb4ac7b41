import QtQuick
import Quorv

// One navigation entry: a rounded strip with a tinted icon and a caption. Screen readers find it
// as a button named by its caption; while it has the keyboard focus (see the navigation's focus
// scope) it shows a frame and Space or Return presses it.
Rectangle {
    id: entry

    property string text
    property string icon
    property bool active: false
    property bool badge: false
    property real content_inset: 6
    signal clicked()

    readonly property color base_color: badge ? SchemeColors.warning_fill : UiStyle.control_background
    readonly property color foreground: active ? UiStyle.accent_foreground : SchemeColors.text
    readonly property real row_left: Math.max(6, content_inset)

    radius: 4
    border.width: activeFocus ? 2 : 0
    border.color: active ? UiStyle.accent_foreground : UiStyle.accent_background
    color: active ? UiStyle.accent_background
                  : touch.pressed || keys.held ? Qt.darker(base_color, 1.1)
                  : touch.containsMouse ? Qt.darker(base_color, 1.03)
                  : base_color

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onPressAction: clicked()
    Keys.forwardTo: [keys]

    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        hoverEnabled: true
        onClicked: entry.clicked()
    }

    Image {
        objectName: "icon"
        x: entry.row_left
        y: 2
        width: 30
        height: 40
        fillMode: Image.Stretch
        sourceSize.width: 60
        sourceSize.height: 80
        source: entry.icon === "" ? "" : "image://tinted/" + entry.foreground.toString().substring(1) + "/" + entry.icon
        Accessible.ignored: true
    }

    Text {
        objectName: "caption"
        x: entry.row_left + 36
        y: 2
        width: implicitWidth
        height: entry.height - 4
        text: entry.text
        color: entry.foreground
        font.pixelSize: 12
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.NoWrap
        Accessible.ignored: true
    }

    ButtonKeys {
        id: keys
        onActivated: entry.clicked()
    }
}
