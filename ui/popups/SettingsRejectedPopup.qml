import QtQuick
import Quorv

// The settings.json read at start-up was refused: the defaults are in use, and the refused file
// was kept at the path shown. Escape and Return close it.
CardPopup {
    id: popup
    title: UiTexts.popup_settings_rejected_title
    accept_on_return: true
    onAccepted: close()
    buttons: FlatButton {
        objectName: "ok_button"
        tab_stop: true
        width: 160
        text: UiTexts.btn_settings_rejected_ok
        onClicked: popup.close()
    }

    PopupGap {}
    PopupMessage {
        objectName: "settings_rejected_msg"
        text: UiTexts.lbl_settings_rejected_msg
    }
    PopupMessage {
        objectName: "settings_rejected_path"
        text: UiSettings.rejected_settings_path
        font.bold: true
        wrapMode: Text.WrapAnywhere
    }
    PopupGap {}
}
