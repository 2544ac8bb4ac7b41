import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
CardPopup {
    title: UiTexts.popup_export_db_title
    has_cancel: true
    PopupText { text: "export_anonymized: " + UiSettings.export_anonymized }
}
