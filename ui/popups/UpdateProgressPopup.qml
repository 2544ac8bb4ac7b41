import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
CardPopup {
    title: UiTexts.popup_app_update_progress_title
    has_cancel: true
    onCancelled: UiUpdate.cancel_download()
    PopupText { text: UiUpdate.download_percent + " %" }
}
