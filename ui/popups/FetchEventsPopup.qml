import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
CardPopup {
    id: popup
    title: MainWindow.fetch_finished ? UiTexts.popup_get_events_done_title : UiTexts.popup_get_events_title
    onAccepted: close()
    buttons: FlatButton {
        objectName: "confirm_button"
        text: UiTexts.btn_ok
        visible: MainWindow.fetch_finished
        onClicked: popup.accept()
    }
    PopupText { text: MainWindow.fetch_several_devices ? "Wiele rejestratorów" : MainWindow.fetch_device_text }
    PopupText { text: String(MainWindow.fetched_events_count) }
    PopupText { text: MainWindow.fetch_finished ? String(MainWindow.fetched_devices_count) : "" }
}
