import QtQuick
import Quorv

// The Cancel button of a popup's button row.
FlatButton {
    objectName: "cancel_button"
    text: UiTexts.btn_cancel
}
