import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
CardPopup {
    title: UiTexts.popup_import_db_options_title
    has_cancel: true
    PopupText { text: "keep_devices: " + UiSettings.keep_devices }
}
