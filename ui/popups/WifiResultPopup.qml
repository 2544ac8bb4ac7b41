import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
PopupFrame {
    title: UiTexts.popup_wifi_result_title
    confirm_text: UiTexts.btn_ok
    onConfirmed: { close() }

    PopupText { text: MainWindow.wifi_result_code }
}
