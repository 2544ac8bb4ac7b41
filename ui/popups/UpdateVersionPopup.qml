import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
PopupFrame {
    title: UiTexts.popup_update_title
    cancel_text: UiTexts.btn_later
    onCancelled: { close() }

    PopupText { text: UiUpdate.latest_version }
}
