import QtQuick
import Quorv

// Confirms deleting a recorder. Return and Delete confirm; Escape only closes.
CardPopup {
    id: popup
    title: UiDevices.delete_device_text !== "" ? UiTexts.lbl_device_prefix + UiDevices.delete_device_text
                                               : UiTexts.popup_delete_device_title
    has_cancel: true
    cancel_width: half_width
    accept_on_return: true
    accept_on_delete: true
    onAccepted: {
        UiDevices.delete_device(UiDevices.delete_device_key)
        close()
    }
    buttons: FlatButton {
        objectName: "delete_confirm_button"
        width: popup.half_width
        text: UiTexts.btn_delete_device
        destructive: true
        onClicked: popup.accept()
    }

    PopupGap {}
    PopupMessage {
        objectName: "delete_warning"
        text: UiTexts.delete_device_confirm_msg
        color: SchemeColors.error
        font.weight: 700
    }
    PopupMessage {
        objectName: "delete_usb_note"
        text: UiTexts.delete_device_confirm_msg2
        color: SchemeColors.error
        font.weight: 700
    }
    PopupGap {}
}
