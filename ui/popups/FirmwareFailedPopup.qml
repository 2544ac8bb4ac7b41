import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
CardPopup {
    id: popup
    title: UiTexts.popup_firmware_failed_title
    onAccepted: close()
    buttons: FlatButton {
        objectName: "confirm_button"
        text: UiTexts.btn_ok
        onClicked: popup.accept()
    }
    PopupText { text: UiFirmware.firmware_device }
}
