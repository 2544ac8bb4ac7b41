import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
PopupFrame {
    title: MainWindow.device_clear_code
    confirm_text: UiTexts.btn_ok
    onConfirmed: { close() }

    PopupText { text: MainWindow.device_clear_code }
}
