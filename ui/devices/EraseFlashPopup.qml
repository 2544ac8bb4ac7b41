import QtQuick
import Quorv

// Asks before a recorder's event memory is erased, naming the recorder by its card's title. Only
// "Wyczyść" sends the erase; "Anuluj" and Escape only close. Tab reaches both buttons and Space
// presses the focused one; Return presses neither.
CardPopup {
    id: popup
    title: UiDevices.erase_device_title
    has_cancel: true
    buttons: PopupTabButton {
        objectName: "erase_confirm_button"
        width: popup.half_width
        text: UiTexts.btn_erase_flash
        destructive: true
        onClicked: {
            UiDevices.action_device_text = UiDevices.erase_device_text
            UiDevices.erase_flash(UiDevices.erase_device_key)
            popup.close()
        }
    }

    PopupGap {}
    PopupMessage {
        objectName: "erase_message"
        text: UiTexts.erase_flash_confirm_msg
        color: SchemeColors.error
        font.weight: 700
    }
    PopupGap {}
}
