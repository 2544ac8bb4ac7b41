import QtQuick
import Quorv

// The progress of an event download: the recorder being read and its running count, then the
// run's summary, with the downloads the database did not store and why. It closes only through its
// button, once the download is over. A recorder read over the network is not to be disconnected
// either, but not "from the computer".
CardPopup {
    id: popup
    readonly property bool finished: MainWindow.fetch_finished
    readonly property bool told_not_stored: finished && MainWindow.fetch_not_stored_changes.length > 0
    property FetchRunTitle run_title: FetchRunTitle { fallback: UiTexts.popup_get_events_title }

    title: run_title.text
    escape_closes: false
    buttons: PopupCloseButton {
        enabled: popup.finished
        onClicked: popup.close()
    }

    PopupGap { size: 8.9 }
    PopupMessage {
        objectName: "notice_line"
        visible: !popup.finished
        text: MainWindow.fetch_over_network ? UiTexts.lbl_do_not_disconnect : UiTexts.lbl_do_not_disconnect_pc
        color: SchemeColors.error
        font.bold: true
        wrapMode: Text.NoWrap
    }
    PopupMessage {
        objectName: "done_title"
        visible: popup.finished
        text: UiTexts.popup_get_events_done_title
        color: SchemeColors.success
        font.bold: true
    }
    PopupMessage {
        objectName: "count_line"
        visible: !popup.finished
        text: UiTexts.lbl_fetched_events_prefix + MainWindow.fetched_events_count + UiTexts.lbl_events_count_suffix
        font.bold: true
    }
    PopupMessage {
        objectName: "summary_line"
        visible: popup.finished
        text: UiTexts.lbl_fetched_events_prefix + MainWindow.fetched_events_count + UiTexts.lbl_fetched_events_suffix
              + MainWindow.fetched_devices_count + UiTexts.lbl_fetched_events_devices_suffix
        color: SchemeColors.success
        font.bold: true
    }
    PopupMessage {
        objectName: "summary_not_stored_title"
        visible: popup.told_not_stored
        text: UiTexts.popup_not_stored_title
        color: SchemeColors.error
        font.bold: true
    }
    NotStoredLines {
        visible: popup.told_not_stored
        changes: MainWindow.fetch_not_stored_changes
        reasons: MainWindow.fetch_not_stored_reasons
        prefix: "summary_not_stored_"
    }
    PopupGap {}
}
