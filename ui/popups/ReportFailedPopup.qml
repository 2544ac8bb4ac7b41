import QtQuick
import Quorv

// A report file that could not be written: its path and the reason. Escape and Return close it.
CardPopup {
    id: popup
    title: UiTexts.popup_report_failed_title
    accept_on_return: true
    onAccepted: close()
    buttons: FlatButton {
        objectName: "ok_button"
        width: 160
        text: UiTexts.btn_report_ok
        tab_stop: true
        onClicked: popup.close()
    }

    PopupGap {}
    PopupMessage {
        objectName: "report_path"
        text: UiReports.report_failed_path
        font.bold: true
        wrapMode: Text.WrapAnywhere
    }
    PopupMessage {
        objectName: "report_reason"
        text: UiReports.report_failed_reason
        color: SchemeColors.error
    }
    PopupGap {}
}
