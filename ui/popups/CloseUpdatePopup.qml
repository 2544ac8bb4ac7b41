import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
CardPopup {
    id: popup
    title: UiTexts.popup_close_update_title
    has_cancel: true
    onAccepted: { close(); MainWindow.close_without_update() }
    buttons: FlatButton {
        objectName: "confirm_button"
        text: UiTexts.btn_close_without_install
        onClicked: popup.accept()
    }
    PopupText { text: UiUpdate.latest_version }
}
