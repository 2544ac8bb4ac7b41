import QtQuick
import QtQuick.Layouts
import Quorv

// Tells that a tag with events cannot be deleted. "Zamknij", Return and Escape close it.
CardPopup {
    id: popup
    title: UiTexts.popup_delete_tag_blocked_title
    accept_on_return: true

    onAccepted: close()

    buttons: FlatButton {
        objectName: "close_button"
        text: UiTexts.btn_close
        width: popup.half_width
        onClicked: popup.accept()
    }

    Item { Layout.preferredHeight: 10 }
    Text {
        objectName: "message"
        text: UiTexts.lbl_delete_tag_blocked_msg
        wrapMode: Text.WordWrap
        font.weight: 700
        color: SchemeColors.error
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Item { Layout.preferredHeight: 10 }
}
