import QtQuick
import Quorv

// Changes the selected worker; each field follows the selected row until the user edits it.
WorkerPopup {
    title: UiTexts.popup_edit_worker_title
    confirm_button.text: UiTexts.btn_save_changes
    first_name: selected_row.first_name
    last_name: selected_row.last_name
    position: selected_row.position
    department: selected_row.department
    onAccepted: {
        if (!names_filled()) return
        const stored = selected_row
        UiWorkers.edit_worker(stored.first_name, stored.last_name, stored.position, stored.department,
                              first_name_saved, last_name_saved, position, department)
        close()
    }
}
