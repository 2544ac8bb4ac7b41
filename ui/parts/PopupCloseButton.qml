import QtQuick
import Quorv

// The one "Zamknij" button of a result popup: 160 px wide; the popup closes itself on its click.
// Tab reaches it and Space presses it; Return is left to the popup, which may ignore it.
FlatButton {
    objectName: "close_button"
    width: 160
    text: UiTexts.btn_close
    tab_stop: true
    return_presses: false
}
