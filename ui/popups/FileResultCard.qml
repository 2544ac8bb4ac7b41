import QtQuick
import Quorv

// The base of the popups that tell what became of one file: its path in bold, then a line about
// it (in the error colour for a failure), and an OK button, a Tab stop. Escape and Return close it.
//
//   path: string        the file
//   note: string        the line under it
//   failure: bool       the note is the reason of a failure
//   ok_text: string     the button's caption
CardPopup {
    id: popup

    property string path
    property string note
    property bool failure: true
    property string ok_text

    accept_on_return: true
    onAccepted: close()
    buttons: FlatButton {
        objectName: "ok_button"
        width: 160
        text: popup.ok_text
        tab_stop: true
        onClicked: popup.close()
    }

    PopupGap {}
    PopupMessage {
        objectName: "file_path"
        text: popup.path
        font.bold: true
        wrapMode: Text.WrapAnywhere
    }
    PopupMessage {
        objectName: "file_note"
        text: popup.note
        color: popup.failure ? SchemeColors.error : SchemeColors.text
    }
    PopupGap {}
}
