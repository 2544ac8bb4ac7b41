import QtQuick
import Quorv

// Reports a finished database import with the counts read back after it.
DatabasePopup {
    id: popup
    title: UiTexts.popup_import_db_done_title

    PopupGap {}
    PopupMessage {
        objectName: "done_message"
        text: UiTexts.lbl_import_db_done
        color: SchemeColors.success
        font.weight: 700
    }
    PopupMessage { objectName: "workers_line"; wrapMode: Text.NoWrap; text: UiTexts.nav_workers + ": " + UiSettings.imported_workers }
    PopupMessage { objectName: "tags_line"; wrapMode: Text.NoWrap; text: UiTexts.nav_tags + ": " + UiSettings.imported_tags }
    PopupMessage { objectName: "events_line"; wrapMode: Text.NoWrap; text: UiTexts.nav_events + ": " + UiSettings.imported_events }
    PopupGap {}

    buttons: PopupCloseButton { onClicked: popup.close() }
}
