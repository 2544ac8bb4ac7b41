import QtQuick
import Quorv

// Reports a failed database import, with the database worker's reason while there is one.
DatabasePopup {
    id: popup
    title: UiTexts.popup_import_db_failed_title

    PopupGap {}
    PopupMessage {
        objectName: "failed_message"
        text: UiTexts.lbl_import_db_failed_msg
        color: SchemeColors.error
        font.weight: 700
    }
    ImportErrorDetailLabel {}
    PopupGap {}

    buttons: PopupCloseButton { onClicked: popup.close() }
}
