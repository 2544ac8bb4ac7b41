import QtQuick
import Quorv

// Adds a worker from four empty fields. A worker listed with the same four texts is refused like
// empty names: both name fields outlined, the popup left open.
WorkerPopup {
    readonly property bool typed_into: first_name !== "" || last_name !== "" || position !== "" || department !== ""

    title: UiTexts.popup_add_worker_title
    confirm_button.text: UiTexts.btn_add_worker
    onAccepted: {
        if (!names_filled() || taken_by_another()) return
        UiWorkers.add_worker(first_name, last_name, position, department)
        close()
    }
}
