import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
CardPopup {
    id: popup
    title: UiTexts.popup_get_events_failed_title
    onAccepted: close()
    buttons: FlatButton {
        objectName: "confirm_button"
        text: UiTexts.btn_ok
        onClicked: popup.accept()
    }
    PopupText { text: MainWindow.fetch_device_text }
}
