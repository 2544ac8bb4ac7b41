import QtQuick
import QtQuick.Layouts
import Quorv

// The progress of an event download: the recorder being read and its running count, then the
// run's summary. It closes only through its button, once the download is over.
CardPopup {
    id: popup
    readonly property bool finished: MainWindow.fetch_finished
    property FetchRunTitle run_title: FetchRunTitle { fallback: UiTexts.popup_get_events_title }

    title: run_title.text
    escape_closes: false
    buttons: FlatButton {
        objectName: "close_button"
        width: 160
        text: UiTexts.btn_close
        enabled: popup.finished
        onClicked: popup.close()
    }

    Item { Layout.preferredHeight: 8.9 }
    PopupText {
        objectName: "notice_line"
        visible: !popup.finished
        text: UiTexts.lbl_do_not_disconnect_pc
        color: "#FF5722"
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.NoWrap
    }
    PopupText {
        objectName: "done_title"
        visible: popup.finished
        text: UiTexts.popup_get_events_done_title
        color: "#4CAF50"
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
    }
    PopupText {
        objectName: "count_line"
        visible: !popup.finished
        text: UiTexts.lbl_fetched_events_prefix + MainWindow.fetched_events_count + UiTexts.lbl_events_count_suffix
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
    }
    PopupText {
        objectName: "summary_line"
        visible: popup.finished
        text: UiTexts.lbl_fetched_events_prefix + MainWindow.fetched_events_count + UiTexts.lbl_fetched_events_suffix
              + MainWindow.fetched_devices_count + UiTexts.lbl_fetched_events_devices_suffix
        color: "#4CAF50"
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
    }
    Item { Layout.preferredHeight: 10 }
}
