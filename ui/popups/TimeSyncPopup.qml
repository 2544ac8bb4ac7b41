import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
PopupFrame {
    title: MainWindow.time_sync_text
    confirm_text: UiTexts.btn_ok
    onConfirmed: { close() }

    PopupText { text: MainWindow.time_sync_code }

    PopupText { text: MainWindow.time_sync_text }
}
