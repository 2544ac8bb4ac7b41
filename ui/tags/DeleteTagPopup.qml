import QtQuick
import Quorv

// Confirms the deletion of an assigned tag without events (UiTags.delete_confirm_tag). "Usuń",
// Return and Delete delete it and close; Escape only closes.
CardPopup {
    id: popup
    title: UiTexts.popup_delete_tag_title
    has_cancel: true
    accept_on_return: true
    accept_on_delete: true

    onAccepted: {
        UiTags.delete_tag(UiTags.delete_confirm_tag)
        close()
    }

    buttons: FlatButton {
        objectName: "confirm_button"
        tab_stop: true
        text: UiTexts.btn_delete_tag
        width: popup.half_width
        destructive: true
        onClicked: popup.accept()
    }

    PopupGap {}
    PopupMessage {
        objectName: "message"
        text: UiTexts.popup_delete_tag_confirm
    }
    PopupMessage {
        objectName: "tag_line"
        text: UiTags.delete_confirm_tag
        font.pixelSize: 14
        font.weight: 700
        wrapMode: Text.NoWrap
    }
    PopupGap {}
}
