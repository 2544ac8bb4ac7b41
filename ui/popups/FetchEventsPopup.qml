import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
PopupFrame {
    title: MainWindow.fetch_finished ? UiTexts.popup_get_events_done_title : UiTexts.popup_get_events_title
    confirm_text: MainWindow.fetch_finished ? UiTexts.btn_ok : ""
    onConfirmed: { close() }

    PopupText { text: MainWindow.fetch_several_devices ? "Wiele rejestratorów" : MainWindow.fetch_device_text }

    PopupText { text: String(MainWindow.fetched_events_count) }

    PopupText { text: MainWindow.fetch_finished ? String(MainWindow.fetched_devices_count) : "" }
}
