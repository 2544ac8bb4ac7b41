import QtQuick
import Quorv

// Confirms the deletion of the selected worker, shown read-only under a warning.
WorkerPopup {
    id: popup
    kind: "delete"
    title_text: UiTexts.popup_delete_worker_title
    warning_text: UiTexts.lbl_delete_worker_warning
    read_only: true
    confirm_on_delete_key: true
    confirm_button.text: UiTexts.btn_delete_worker
    confirm_button.caption_color: "#FF5722"
    confirm_button.border_color: UiStyleMetrics.dark_scheme ? "#B5483A" : "#C0392B"
    confirm_button.rest_color: UiStyleMetrics.dark_scheme ? "#6E2B22" : "#F1B9B0"
    confirm_button.hover_factor: 0.08
    first_name: selected_row.first_name
    last_name: selected_row.last_name
    position: selected_row.position
    department: selected_row.department
    onConfirm_action: {
        const row = selected_row
        UiWorkers.delete_worker(row.first_name, row.last_name, row.position, row.department)
        close_popup()
    }
}
