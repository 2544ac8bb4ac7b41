import QtQuick
import Quorv

// Reports a failed database import, with the database worker's reason while there is one; a close
// of the window that waited for the import goes on once it is left, which a line says.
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
    PopupMessage {
        objectName: "close_pending_message"
        visible: MainWindow.close_waits_for_import
        text: UiTexts.lbl_import_db_failed_closing
    }
    PopupGap {}

    buttons: PopupCloseButton { onClicked: popup.close() }
}
