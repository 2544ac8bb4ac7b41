import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
CardPopup {
    id: popup
    title: MainWindow.device_clear_code
    onAccepted: close()
    buttons: FlatButton {
        objectName: "confirm_button"
        text: UiTexts.btn_ok
        onClicked: popup.accept()
    }
    PopupText { text: MainWindow.device_clear_code }
}
