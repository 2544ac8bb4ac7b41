import QtQuick
import Quorv

// Changes the worker it was opened for: the fields start with the worker's texts. Texts another
// listed worker has are refused like empty names: both name fields outlined, the popup left open.
WorkerPopup {
    // The read of the workers list that showed the worker when the popup was opened.
    property double list_read: 0

    title: UiTexts.popup_edit_worker_title
    confirm_button.text: UiTexts.btn_save_changes
    onAccepted: {
        if (!names_filled() || taken_by_another()) return
        UiWorkers.edit_worker(worker.id, worker.first_name, worker.last_name, worker.position, worker.department,
                              first_name, last_name, position, department, list_read)
        close()
    }
}
