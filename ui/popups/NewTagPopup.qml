import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
PopupFrame {
    title: UiTexts.popup_new_rfid_title
    confirm_text: UiTexts.btn_ok
    onConfirmed: { close(); UiReadState.new_tag_done() }

    PopupText { text: UiReadState.new_tag_token }

    PopupText { text: UiReadState.new_tag_device }
}
