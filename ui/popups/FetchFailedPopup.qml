import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
PopupFrame {
    title: UiTexts.popup_get_events_failed_title
    confirm_text: UiTexts.btn_ok
    onConfirmed: { close() }

    PopupText { text: MainWindow.fetch_device_text }
}
