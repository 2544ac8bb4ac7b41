import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
PopupFrame {
    title: UiTexts.popup_close_update_title
    confirm_text: UiTexts.btn_close_without_install
    onConfirmed: { close(); MainWindow.close_without_update() }
    cancel_text: UiTexts.btn_cancel
    onCancelled: { close() }

    PopupText { text: UiUpdate.latest_version }
}
