import QtQuick
import Quorv

// Changes the worker it was opened for: the fields start with the worker's texts.
WorkerPopup {
    title: UiTexts.popup_edit_worker_title
    confirm_button.text: UiTexts.btn_save_changes
    onAccepted: {
        if (!names_filled()) return
        UiWorkers.edit_worker(worker.first_name, worker.last_name, worker.position, worker.department,
                              first_name_saved, last_name_saved, position, department)
        close()
    }
}
