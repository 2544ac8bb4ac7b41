import QtQuick
import Quorv

// Placeholder of the worker choice: Choose hands on the choice as it stands.
PlaceholderPopup {
    title_text: UiTexts.lbl_report_workers_label
    confirm_text: UiTexts.btn_choose
    onConfirm_action: {
        UiReports.confirm_worker_selection(UiEvents.selected_workers)
        close_popup()
    }
}
