import QtQuick
import Quorv

// The result of setting a recorder's clock. Escape and Return close it.
CardPopup {
    id: popup
    readonly property bool status_ok: MainWindow.time_sync_code === "OK_TIME_SYNC"

    title: MainWindow.time_sync_text !== "" ? UiTexts.lbl_device_prefix + MainWindow.time_sync_text : "Synchronizacja czasu"
    accept_on_return: true
    onAccepted: close()
    buttons: PopupCloseButton {
        width: popup.half_width
        onClicked: popup.close()
    }

    PopupGap {}
    PopupMessage {
        objectName: "result_line"
        text: popup.status_ok ? "Czas został zsynchronizowany" : "Synchronizacja czasu nie powiodła się"
        color: popup.status_ok ? SchemeColors.success : SchemeColors.error
        font.bold: true
    }
    PopupGap {}
}
