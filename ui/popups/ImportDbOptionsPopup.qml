import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
PopupFrame {
    title: UiTexts.popup_import_db_options_title
    cancel_text: UiTexts.btn_cancel
    onCancelled: { close() }

    PopupText { text: "keep_devices: " + UiSettings.keep_devices }
}
