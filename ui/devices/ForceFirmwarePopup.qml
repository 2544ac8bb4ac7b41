import QtQuick
import Quorv

// Asks before a firmware update of a recorder that seems to run the newest firmware, or whose
// version could not be checked against the update server. "Kontynuuj"
// starts the update from the update server; "Anuluj" only closes. Tab reaches both and Space presses
// the focused one; Return and Escape do nothing.
FirmwarePopup {
    id: popup

    title: UiDevices.firmware_target_text !== "" ? UiTexts.lbl_device_prefix + UiDevices.firmware_target_text
                                                : UiTexts.lbl_firmware_updating_title
    rows_height: 20 + message.height
    has_cancel: true
    keeps_cancel: true

    PopupGap {}
    PopupMessage {
        id: message
        objectName: "force_message"
        text: (UiDevices.firmware_target_check_failed ? UiTexts.lbl_force_update_check_failed_msg
                                                      : UiTexts.lbl_force_update_confirm_msg)
              + " " + UiTexts.lbl_continue_question
        color: SchemeColors.error
        font.weight: 700
    }
    PopupGap { size: popup.filler_height }

    buttons: PopupTabButton {
        objectName: "continue_button"
        width: popup.half_width
        text: UiTexts.btn_continue
        destructive: true
        onClicked: {
            UiDevices.action_device_text = UiDevices.firmware_target_text
            UiFirmware.update_firmware(UiDevices.firmware_target_key)
            popup.close()
        }
    }
}
