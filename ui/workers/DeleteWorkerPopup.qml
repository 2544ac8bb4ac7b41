import QtQuick
import Quorv

// Confirms the deletion of the selected worker, shown read-only under a warning. Delete confirms too.
WorkerPopup {
    title: UiTexts.popup_delete_worker_title
    warning_text: UiTexts.lbl_delete_worker_warning
    read_only: true
    accept_on_delete: true
    confirm_button.text: UiTexts.btn_delete_worker
    confirm_button.destructive: true
    first_name: selected_row.first_name
    last_name: selected_row.last_name
    position: selected_row.position
    department: selected_row.department
    onAccepted: {
        const row = selected_row
        UiWorkers.delete_worker(row.first_name, row.last_name, row.position, row.department)
        close()
    }
}
