import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
PopupFrame {
    title: UiTexts.popup_import_db_failed_title
    confirm_text: UiTexts.btn_ok
    onConfirmed: { close() }
}
