import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
PopupFrame {
    title: UiTexts.popup_firmware_failed_title
    confirm_text: UiTexts.btn_ok
    onConfirmed: { close() }

    PopupText { text: UiFirmware.firmware_device }
}
