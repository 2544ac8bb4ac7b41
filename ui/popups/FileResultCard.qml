import QtQuick
import Quorv

// The base of the popups that tell what became of one file, or of files in one folder: its path in
// bold, then a line about it (in the error colour for a failure), and an OK button, a Tab stop.
// Escape and Return close it.
//
//   path: string        the file, or the folder of the files
//   names: string       the files of the folder the note is about, one a line, above the note (none when empty)
//   note: string        the line under them (none when empty)
//   failure: bool       the names and the note tell a failure
//   others: string      the files of the folder the note is not about, at the end (none when empty)
//   ok_text: string     the button's caption
CardPopup {
    id: popup

    property string path
    property string names
    property string note
    property bool failure: true
    property string others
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
        objectName: "file_names"
        visible: text !== ""
        text: popup.names
        color: popup.failure ? SchemeColors.error : SchemeColors.text
        wrapMode: Text.WrapAnywhere
    }
    PopupMessage {
        objectName: "file_note"
        visible: text !== ""
        text: popup.note
        color: popup.failure ? SchemeColors.error : SchemeColors.text
    }
    PopupMessage {
        objectName: "other_files"
        visible: text !== ""
        text: popup.others
        wrapMode: Text.WrapAnywhere
    }
    PopupGap {}
}
