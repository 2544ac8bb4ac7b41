import QtQuick
import Quorv

// Reports a finished database import with the counts read back after it, and what it could not
// finish in the file while there is something.
DatabasePopup {
    id: popup
    title: UiTexts.popup_import_db_done_title
    readonly property bool unfinished: UiSettings.import_unfinished_text !== ""

    PopupGap {}
    PopupMessage {
        objectName: "done_message"
        text: popup.unfinished ? UiTexts.lbl_import_db_done_unfinished : UiTexts.lbl_import_db_done
        color: popup.unfinished ? SchemeColors.error : SchemeColors.success
        font.weight: 700
    }
    PopupMessage { objectName: "workers_line"; wrapMode: Text.NoWrap; text: UiTexts.nav_workers + ": " + UiSettings.imported_workers }
    PopupMessage { objectName: "tags_line"; wrapMode: Text.NoWrap; text: UiTexts.nav_tags + ": " + UiSettings.imported_tags }
    PopupMessage { objectName: "events_line"; wrapMode: Text.NoWrap; text: UiTexts.nav_events + ": " + UiSettings.imported_events }
    PopupMessage {
        objectName: "unfinished_message"
        visible: popup.unfinished
        text: UiSettings.import_unfinished_text
    }
    PopupGap {}

    buttons: PopupCloseButton { onClicked: popup.close() }
}
