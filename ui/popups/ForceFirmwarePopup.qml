import QtQuick
import Quorv

// Placeholder: confirms a firmware update of a recorder that has no newer firmware on offer.
CardPopup {
    id: popup
    title: UiDevices.firmware_target_text
    has_cancel: true
    onAccepted: {
        UiDevices.action_device_text = UiDevices.firmware_target_text
        UiFirmware.update_firmware(UiDevices.firmware_target_key)
        close()
    }
    buttons: FlatButton {
        objectName: "continue_button"
        text: UiTexts.btn_continue
        onClicked: popup.accept()
    }
}
