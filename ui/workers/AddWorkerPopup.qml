import QtQuick
import Quorv

// Adds a worker from four empty fields.
WorkerPopup {
    title: UiTexts.popup_add_worker_title
    confirm_button.text: UiTexts.btn_add_worker
    onAccepted: {
        if (!names_filled()) return
        UiWorkers.add_worker(first_name_saved, last_name_saved, position, department)
        close()
    }
}
