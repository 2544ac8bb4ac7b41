import QtQuick
import Quorv

// The end of a recorder firmware update: the recorder's title, two bold centred lines in one
// colour and a close button.
FirmwarePopup {
    id: popup

    // The title when the recorder has no label.
    property string fallback_title
    property string first_line
    property string second_line
    property color line_color

    title: UiFirmware.firmware_device !== "" ? UiTexts.lbl_device_prefix + UiFirmware.firmware_device : fallback_title
    rows_height: 30 + first.height + second.height

    PopupGap {}
    PopupMessage {
        id: first
        objectName: "first_line"
        text: popup.first_line
        color: popup.line_color
        font.weight: 700
    }
    PopupMessage {
        id: second
        objectName: "second_line"
        text: popup.second_line
        color: popup.line_color
        font.weight: 700
    }
    PopupGap { size: popup.filler_height }

    buttons: PopupCloseButton { onClicked: popup.close() }
}
