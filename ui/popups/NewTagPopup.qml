import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
CardPopup {
    id: popup
    title: UiTexts.popup_new_rfid_title
    onAccepted: { close(); UiReadState.new_tag_done() }
    buttons: FlatButton {
        objectName: "confirm_button"
        text: UiTexts.btn_ok
        onClicked: popup.accept()
    }
    PopupText { text: UiReadState.new_tag_token }
    PopupText { text: UiReadState.new_tag_device }
}
