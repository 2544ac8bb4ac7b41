import QtQuick
import QtQuick.Controls
import Quorv

// The frame every popup shares: title strip, fields, confirm and cancel buttons.
// Modal and closed only by its own actions; each instance is destroyed once closed.
Popup {
    id: frame

    property string title
    property string confirm_text
    property string cancel_text
    property bool confirm_enabled: true
    default property alias fields: body.data
    signal confirmed()
    signal cancelled()

    readonly property bool dark: UiStyleMetrics.dark_color_scheme

    // Run once right after the popup is shown.
    function start_up() { forceActiveFocus() }

    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    enter: null
    exit: null
    width: 420
    padding: 0

    background: Rectangle {
        color: frame.dark ? "#333333" : "#CCCBC9"
        border.width: 1
        border.color: frame.dark ? "#292828" : "#7C7B71"
        radius: 4
    }

    contentItem: Column {
        spacing: 10
        topPadding: 10
        bottomPadding: 14

        PopupPart {
            x: 14
            width: frame.width - 28
            title: frame.title
        }

        Column {
            id: body
            x: 14
            width: frame.width - 28
            spacing: 6
        }

        Row {
            x: 14
            spacing: 10
            layoutDirection: Qt.RightToLeft
            width: frame.width - 28

            Button {
                objectName: "cancel"
                visible: frame.cancel_text !== ""
                text: frame.cancel_text
                onClicked: frame.cancelled()
            }
            Button {
                objectName: "confirm"
                visible: frame.confirm_text !== ""
                enabled: frame.confirm_enabled
                text: frame.confirm_text
                onClicked: frame.confirmed()
            }
        }
    }

    onClosed: destroy()
}
