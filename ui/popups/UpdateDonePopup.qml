import QtQuick
import QtQuick.Layouts
import Quorv

// The application download finished: the message and "Zamknij", which only closes (Tab and
// Space reach it; Escape and Return do nothing).
CardPopup {
    id: popup
    title: UiTexts.popup_app_update_complete_title
    escape_closes: false

    Item { Layout.preferredHeight: 10 }
    PopupText {
        id: message
        text: UiTexts.lbl_app_update_complete_msg
        color: SchemeColors.success
        font.bold: true
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }
    Item { Layout.preferredHeight: Math.max(0, 62 - message.height) }

    buttons: PopupCloseButton { onClicked: popup.close() }
}
