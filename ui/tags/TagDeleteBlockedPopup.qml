import QtQuick
import Quorv

// Tells that a tag with events cannot be deleted. "Zamknij", Return and Escape close it.
CardPopup {
    id: popup
    title: UiTexts.popup_delete_tag_blocked_title
    accept_on_return: true

    onAccepted: close()

    buttons: PopupCloseButton {
        width: popup.half_width
        onClicked: popup.accept()
    }

    PopupGap {}
    PopupMessage {
        objectName: "message"
        text: UiTexts.lbl_delete_tag_blocked_msg
        font.weight: 700
        color: SchemeColors.error
    }
    PopupGap {}
}
