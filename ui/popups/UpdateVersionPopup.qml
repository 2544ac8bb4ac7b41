import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
CardPopup {
    id: popup
    title: UiTexts.popup_update_title
    buttons: FlatButton {
        objectName: "cancel_button"
        text: UiTexts.btn_later
        onClicked: { popup.cancelled(); popup.close() }
    }
    PopupText { text: UiUpdate.latest_version }
}
