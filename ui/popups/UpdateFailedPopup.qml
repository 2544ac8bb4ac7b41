import QtQuick
import QtQuick.Layouts
import Quorv

// The application download failed: the message, the reason from the update manager and
// "Zamknij", which only closes (Tab and Space reach it; Escape and Return do nothing).
CardPopup {
    id: popup
    title: UiTexts.popup_app_update_failed_title
    escape_closes: false

    Item { Layout.preferredHeight: 10 }
    PopupText {
        id: message
        text: UiTexts.lbl_app_update_failed_msg
        color: SchemeColors.error
        font.bold: true
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }
    PopupText {
        id: reason
        objectName: "reason"
        text: UiUpdate.update_error
        color: SchemeColors.error
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }
    Item { Layout.preferredHeight: Math.max(0, 52 - message.height - reason.height) }

    buttons: PopupCloseButton { onClicked: popup.close() }
}
