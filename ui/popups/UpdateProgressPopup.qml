import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
PopupFrame {
    title: UiTexts.popup_app_update_progress_title
    cancel_text: UiTexts.btn_cancel
    onCancelled: { UiUpdate.cancel_download(); close() }

    PopupText { text: UiUpdate.download_percent + " %" }
}
