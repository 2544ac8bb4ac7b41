import QtQuick
import Quorv

// The one "Zamknij" button of a result popup: 160 px wide; the popup closes itself on its click.
FlatButton {
    objectName: "close_button"
    width: 160
    text: UiTexts.btn_close
}
