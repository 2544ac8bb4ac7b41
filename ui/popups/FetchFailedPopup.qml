import QtQuick
import Quorv

// An event download that ended in a failure: two fixed lines and a close button.
CardPopup {
    id: popup
    property FetchRunTitle run_title: FetchRunTitle { fallback: UiTexts.popup_get_events_failed_title }

    title: run_title.text
    escape_closes: false
    height: Math.min(210, window_height - 40)

    PopupGap { size: 8.9 }
    PopupMessage {
        objectName: "failed_line"
        text: UiTexts.lbl_events_failed_msg2
        color: SchemeColors.error
        font.bold: true
    }
    PopupMessage {
        objectName: "reason_line"
        text: UiTexts.lbl_events_failed_msg
        color: SchemeColors.error
        font.bold: true
    }

    // Placed from the popup's bottom, not by the column.
    property PopupCloseButton close_button: PopupCloseButton {
        parent: popup.contentItem
        x: (popup.width - width) / 2
        y: popup.height - 59.12
        height: 36
        onClicked: popup.close()
    }
}
