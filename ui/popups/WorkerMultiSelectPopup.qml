import QtQuick
import Quorv

// Placeholder of the worker choice: Choose hands on the choice as it stands; Cancel closes.
CardPopup {
    id: popup
    title: UiTexts.lbl_report_workers_label
    has_cancel: true
    buttons: FlatButton {
        objectName: "confirm_button"
        text: UiTexts.btn_choose
        width: popup.half_width
        onClicked: {
            UiReports.confirm_worker_selection(UiEvents.selected_workers)
            popup.close()
        }
    }
}
