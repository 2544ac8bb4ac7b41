import QtQuick
import Quorv

// The changes the database did not store, one a line in bold, and why, in the error colour, with
// an OK button, a Tab stop. Escape and Return close it.
CardPopup {
    id: popup

    title: UiTexts.popup_not_stored_title
    accept_on_return: true
    onAccepted: close()
    buttons: FlatButton {
        objectName: "ok_button"
        width: 160
        text: UiTexts.btn_ok
        tab_stop: true
        onClicked: popup.close()
    }

    PopupGap {}
    PopupMessage {
        objectName: "not_stored_changes"
        text: MainWindow.not_stored_changes
        font.bold: true
    }
    PopupMessage {
        objectName: "not_stored_reasons"
        text: MainWindow.not_stored_reasons
        color: SchemeColors.error
    }
    PopupGap {}
}
