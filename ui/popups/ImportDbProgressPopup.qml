import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// Follows a running database import (or a backup's restore) from the file's choice to its result,
// which replaces it: the bar moves until the copy begins, then fills with the copied share, and
// moves again, with a line of its own, while the import finishes after the copy. A close of the
// window asked meanwhile waits for the result, which a line says. It has no button and no key of
// its own, and as every popup it keeps the pointer and the keys from the window beneath, so nothing
// is pressed on the lists the import replaces.
DatabasePopup {
    id: popup
    title: UiTexts.popup_import_db_progress_title

    readonly property int percent: UiSettings.import_db_percent
    readonly property bool finishing: popup.percent >= 100

    PopupGap {}
    PopupMessage {
        id: running
        objectName: "running_message"
        text: popup.finishing ? UiTexts.lbl_import_db_finishing : UiTexts.lbl_import_db_running
        font.weight: 700
    }
    ProgressBar {
        objectName: "import_bar"
        Layout.fillWidth: true
        Layout.preferredHeight: 20
        from: 0
        to: 100
        indeterminate: popup.percent < 0 || popup.finishing
        value: Math.max(0, Math.min(100, popup.percent))
        Accessible.name: indeterminate ? running.text : popup.percent + " %"
    }
    PopupMessage {
        objectName: "close_pending_message"
        visible: MainWindow.close_waits_for_import
        text: UiTexts.lbl_import_db_close_pending
    }
    PopupGap {}
}
