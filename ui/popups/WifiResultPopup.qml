import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
CardPopup {
    id: popup
    title: UiTexts.popup_wifi_result_title
    onAccepted: close()
    buttons: FlatButton {
        objectName: "confirm_button"
        text: UiTexts.btn_ok
        onClicked: popup.accept()
    }
    PopupText { text: MainWindow.wifi_result_code }
}
