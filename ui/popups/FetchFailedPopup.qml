import QtQuick
import QtQuick.Layouts
import Quorv

// An event download that ended in a failure: two fixed lines and a close button.
CardPopup {
    id: popup
    property FetchRunTitle run_title: FetchRunTitle { fallback: UiTexts.popup_get_events_failed_title }

    title: run_title.text
    escape_closes: false
    height: Math.min(210, window_height - 40)

    Item { Layout.preferredHeight: 8.9 }
    PopupText {
        objectName: "failed_line"
        text: UiTexts.lbl_events_failed_msg2
        color: "#FF5722"
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
    }
    PopupText {
        objectName: "reason_line"
        text: UiTexts.lbl_events_failed_msg
        color: "#FF5722"
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
    }

    // Placed from the popup's bottom, not by the column.
    property FlatButton close_button: FlatButton {
        objectName: "close_button"
        parent: popup.contentItem
        x: (popup.width - width) / 2
        y: popup.height - 59.12
        width: 160
        height: 36
        text: UiTexts.btn_close
        onClicked: popup.close()
    }
}
