import QtQuick
import QtQuick.Layouts
import Quorv

// The chosen workers in the events and reports bars: a 300 × 30 box at the top of its row reading
// "Wybrano n pracowników ▼", or the one chosen worker's shortened name and " ▼"; in the warning
// colours while no worker is chosen. Its fill darkens under the pointer and more while pressed. A
// click opens the worker choice in the page's popups, and so do Space and Return: it is a Tab stop
// and, to screen readers, a button named by its caption. While not `usable` it shows at half
// opacity and takes neither pointer nor keys.
Rectangle {
    id: box

    required property PopupSlots popups
    // The page's shortening of one worker's name: (text) => text.
    required property var shorten
    property bool usable: true
    readonly property alias text: caption.text
    readonly property bool pressed: (area.pressed || keys.held) && usable
    readonly property int chosen_count: UiEvents.selected_workers_count
    readonly property color rest_color: chosen_count === 0 ? SchemeColors.warning_fill : UiStyle.control_background

    function open_choice() {
        if (usable) popups.open("workers", workers_popup)
    }

    opacity: usable ? 1 : 0.5
    activeFocusOnTab: usable
    Layout.preferredWidth: 300
    Layout.minimumWidth: 300
    Layout.maximumWidth: 300
    Layout.preferredHeight: 30
    Layout.maximumHeight: 30
    Layout.alignment: Qt.AlignTop
    radius: 4
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? UiStyle.accent_background
                : chosen_count === 0 ? SchemeColors.warning_border : SchemeColors.neutral
    color: pressed ? Qt.darker(rest_color, 1.2)
         : area.containsMouse && usable ? Qt.darker(rest_color, 1.08)
         : rest_color
    Behavior on color { ColorAnimation { duration: 80; easing.type: Easing.Linear } }

    Accessible.role: Accessible.Button
    Accessible.name: caption.text
    Accessible.focusable: usable
    Accessible.focused: activeFocus
    Accessible.onPressAction: open_choice()
    Keys.forwardTo: [keys]

    Component { id: workers_popup; WorkerMultiSelectPopup {} }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: box.usable
        onClicked: box.open_choice()
    }
    Text {
        id: caption
        objectName: "workers_caption"
        x: (300 - width) / 2
        y: (30 - height) / 2
        text: {
            const suffix = UiTexts.lbl_workers_count_suffix + " \u25BC"
            if (box.chosen_count > 1) return UiTexts.lbl_selected_workers_prefix + " " + box.chosen_count + " " + suffix
            if (box.chosen_count === 1) return box.shorten(UiEvents.selected_workers_text) + " \u25BC"
            return UiTexts.lbl_selected_workers_prefix + " 0 " + suffix
        }
        font.pixelSize: 13
        color: SchemeColors.text
        Accessible.ignored: true
    }

    ButtonKeys {
        id: keys
        onActivated: box.open_choice()
    }
}
