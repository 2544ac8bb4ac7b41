import QtQuick
import Quorv

// Tells that the chosen workers file could not be read at all.
DatabasePopup {
    id: popup
    title: UiTexts.popup_import_format_error_title
    fixed_height: 260
    rows_height: message.implicitHeight

    PopupGap {}
    PopupMessage {
        id: message
        objectName: "format_error_message"
        text: UiTexts.lbl_import_format_error_msg
        color: SchemeColors.error
        font.weight: 700
    }
    PopupGap { size: popup.filler_height }

    buttons: PopupCloseButton { onClicked: popup.close() }
}
