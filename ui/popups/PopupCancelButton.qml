import QtQuick
import Quorv

// The Cancel button of the worker popups.
PopupButton {
    objectName: "cancel_button"
    text: UiTexts.btn_cancel
}
