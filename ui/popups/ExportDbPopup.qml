import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
PopupFrame {
    title: UiTexts.popup_export_db_title
    cancel_text: UiTexts.btn_cancel
    onCancelled: { close() }

    PopupText { text: "export_anonymized: " + UiSettings.export_anonymized }
}
