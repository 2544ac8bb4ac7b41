import QtQuick
import QtQuick.Layouts
import Quorv

// The worker row of the tag popups: "Pracownik" and a chooser over UiTags.worker_choices, each
// worker kept by his id (UiTags.worker_choice_ids), so two of one name stay two. Picking
// the placeholder clears the choice, picking a worker chooses it (both clear `error`); picking
// "— dodaj nowego —" keeps the choice and opens the add-worker popup, and the next worker added
// while the row waits becomes the choice (new_worker_taken()). A pick of a worker or the
// placeholder ends the wait: a worker added later then changes nothing; nor does the late answer
// to an add sent before the wait began. While the row waits, the add-worker popup it opened is the
// only one the user can reach, so that popup left without saving leaves the choice as it was. The
// arrows on the closed chooser only move onto "— dodaj nowego —": Return then picks it, and so does
// the popup's confirm (pick_shown()). Otherwise Return on the closed chooser raises confirmed().
LabeledRow {
    id: row
    property string selected_worker: ""
    property int selected_worker_id: -1
    property bool awaiting_new_worker: false
    // The adds sent before the wait began: an answer to one of them is not the row's worker.
    property int adds_before_wait: 0
    // The arrows stand on "— dodaj nowego —", not yet picked.
    property bool add_new_current: false
    readonly property alias chooser: chooser
    signal new_worker_taken()
    signal confirmed()

    label: UiTexts.lbl_worker

    function worker_id_at(index: int): int {
        return index >= 0 && index < UiTags.worker_choice_ids.length ? UiTags.worker_choice_ids[index] : -1
    }
    function on_worker_selected(text: string, worker_id: int, from_list: bool) {
        add_new_current = text === UiTexts.lbl_add_new_worker && !from_list
        if (add_new_current) return
        awaiting_new_worker = text === UiTexts.lbl_add_new_worker
        if (text === UiTexts.placeholder_choose_worker) {
            selected_worker = ""
            selected_worker_id = -1
            error = false
        } else if (text === UiTexts.lbl_add_new_worker) {
            adds_before_wait = UiWorkers.worker_adds_sent
            UiWorkers.add_worker_open_tick = UiWorkers.add_worker_open_tick + 1
        } else {
            selected_worker = text
            selected_worker_id = worker_id
            error = false
        }
    }
    // Before a confirm: the entry the arrows only stand on ("— dodaj nowego —") is picked, which
    // opens the add-worker popup, and the confirm stops (false); true while the row holds the shown choice.
    function pick_shown(): bool {
        if (!add_new_current) return true
        on_worker_selected(UiTexts.lbl_add_new_worker, -1, true)
        return false
    }
    function on_worker_added() {
        if (!awaiting_new_worker || UiWorkers.added_worker_number <= adds_before_wait) return
        awaiting_new_worker = false
        selected_worker = UiWorkers.added_worker_name
        selected_worker_id = UiWorkers.added_worker_id
        error = false
        new_worker_taken()
    }

    ChangeWatch {
        value: UiWorkers.worker_tags_tick
        onReact: row.on_worker_added()
    }

    PopupCombo {
        id: chooser
        objectName: "worker_chooser"
        Accessible.name: Spoken.choice(row.label, displayText)
        model: UiTags.worker_choices
        displayText: row.add_new_current ? UiTexts.lbl_add_new_worker
                   : row.selected_worker === "" ? UiTexts.placeholder_choose_worker : row.selected_worker
        Layout.fillWidth: true
        Layout.minimumWidth: 160
        Layout.preferredHeight: 30
        Layout.maximumHeight: 30
        Layout.alignment: Qt.AlignTop
        onActivated: (index) => row.on_worker_selected(textAt(index), row.worker_id_at(index), popup.visible)
        onConfirmed: if (row.pick_shown()) row.confirmed()
    }
}
