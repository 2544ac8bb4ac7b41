import QtQuick
import Quorv

// Confirms the deletion of the worker it was opened for, shown read-only under a warning that
// counts the hand-entered events going with the worker. Until they are counted, or when they
// cannot be, it says that all of them go. Delete confirms too.
WorkerPopup {
    id: popup
    // The worker's hand-entered events, as the database counted them for the page that opened it;
    // negative while not counted (-1 when the count failed), until the count asked comes.
    property int events_count: -2

    title: UiTexts.popup_delete_worker_title
    warning_text: events_count > 0
                  ? UiFormat.count_text(events_count, UiTexts.lbl_delete_worker_events_one,
                                        UiTexts.lbl_delete_worker_events_few, UiTexts.lbl_delete_worker_events_many)
                  : events_count < 0 ? UiTexts.lbl_delete_worker_events_unknown : UiTexts.lbl_delete_worker_warning
    read_only: true
    accept_on_delete: true
    confirm_button.text: UiTexts.btn_delete_worker
    confirm_button.destructive: true
    onAccepted: {
        UiWorkers.delete_worker(worker.id, worker.first_name, worker.last_name, worker.position, worker.department)
        close()
    }
    property Connections counted: Connections {
        target: UiWorkers
        enabled: popup.events_count === -2
        function onWorker_events_counted(worker_id: double, count: int) {
            if (worker_id === popup.worker.id) popup.events_count = count
        }
    }
}
