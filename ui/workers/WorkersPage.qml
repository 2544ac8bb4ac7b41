import QtQuick
import QtQuick.Layouts
import Quorv

// The workers view: the workers table, the Add/Edit/Delete bar and the filter bar. It opens the
// three worker popups, one instance of each kind at most.
PageView {
    id: page
    readonly property alias table: table
    focus_rest: table.key_scope
    readonly property alias filter_field: filter_panel.field

    // The worker the user chose, by its row id and four texts: the actions act on it wherever a
    // snapshot puts its row.
    ChosenRow {
        id: chosen
        rows: UiWorkers.visible_workers
        index: UiWorkers.selected_worker_index
        keys: ["id", "first_name", "last_name", "position", "department"]
    }
    readonly property bool has_valid_selection: chosen.present

    PopupSlots {
        id: popups
        owner: page
        window_width: page.window_width
        window_height: page.window_height
        holds_reports: true
    }
    Component { id: add_popup; AddWorkerPopup {} }
    Component { id: edit_popup; EditWorkerPopup {} }
    Component { id: delete_popup; DeleteWorkerPopup {} }

    function on_delete_clicked() { delete_or_ask(chosen.row) }
    // A worker with tags or hand-entered events is asked about; one with neither goes at once. The
    // events are counted by the database first; a count that failed (-1) asks too. A worker with
    // tags is asked about after a short wait without his count; one without waits for it. Leaving
    // the page while the count is awaited drops the delete.
    function delete_or_ask(row: var) {
        if (!row) return
        const w = { id: row.id, first_name: row.first_name, last_name: row.last_name, position: row.position,
                    department: row.department, has_tags: row.tags !== "", texts: as_edited(row) }
        counting.begin(w.id, w, w.has_tags)
        UiWorkers.count_worker_events(w.id, w.first_name, w.last_name, w.position, w.department)
    }
    PendingCount {
        id: counting
        shown: page.visible
        onReady: (w, count) => {
            if (count !== 0 || w.has_tags)
                popups.open_with("delete", delete_popup, { worker: w, texts: w.texts, events_count: count })
            else
                UiWorkers.delete_worker(w.id, w.first_name, w.last_name, w.position, w.department)
        }
        onDropped: (w) => UiWorkers.delete_worker_dropped(w.first_name, w.last_name)
    }
    Connections {
        target: UiWorkers
        function onWorker_events_counted(worker_id: double, count: int) { counting.arrived(worker_id, count) }
    }
    // The worker as the user's own edit of him on its way leaves him; as listed when none is, or when
    // the list shows another program's change that the edit will meet.
    function as_edited(row: var): var {
        const edited = UiWorkers.worker_edit_on_its_way(row.id)
        if (edited.length !== 4) return row
        return { first_name: edited[0], last_name: edited[1], position: edited[2], department: edited[3] }
    }
    // The edit popup takes the chosen worker once, as listed now and as the user's own edit on its
    // way leaves him, and the read of the list that shows him.
    function open_edit() {
        if (chosen.present)
            popups.open_with("edit", edit_popup, { worker: chosen.row, texts: as_edited(chosen.row),
                                                   list_read: UiWorkers.shown_workers_read })
    }
    function on_filter_edited(text: string) {
        UiWorkers.filter_workers(text)
        UiWorkers.workers_filter = text
        UiWorkers.selected_worker_index = 0
        table.show_current_row()
        chosen.take()
    }

    ChangeWatch {
        value: page.window_width
        onReact: UiWorkers.workers_table_resized(page.window_width)
    }
    ChangeWatch {
        value: UiWorkers.add_worker_open_tick
        onReact: page.open_add()
    }
    // An add popup the user has typed into stays: another opening does not replace it.
    function open_add() {
        const open = popups.instance("add") as AddWorkerPopup
        if (!open || !open.typed_into) popups.open("add", add_popup)
    }
    Component.onCompleted: UiWorkers.workers_table_resized(window_width)

    ColumnLayout {
        width: page.width - 10
        height: page.height
        spacing: 0

        WorkersTable {
            id: table
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: 400
            Layout.minimumHeight: 200
            rows: UiWorkers.visible_workers
            name_header: UiSettings.name_order === 0 ? UiTexts.col_worker_name : UiTexts.col_worker_name_last_first
            position_header: UiTexts.col_worker_position
            department_header: UiTexts.col_worker_dept
            tags_header: UiTexts.col_worker_tags
            name_column_width: UiWorkers.workers_col_width_a
            position_column_width: UiWorkers.workers_col_width_b
            department_column_width: UiWorkers.workers_col_width_c
            onSort_ascending_requested: (column) => UiWorkers.sort_workers(column, true)
            onSort_descending_requested: (column) => UiWorkers.sort_workers(column, false)
            onRow_chosen: (row) => {
                UiWorkers.selected_worker_index = row
                chosen.take()
            }
            Binding on current_row { value: UiWorkers.selected_worker_index }
            row_shown_tick: UiWorkers.selected_worker_index_shown_tick
        }

        ActionPanel {
            BarButton {
                objectName: "add_button"
                text: UiTexts.btn_add
                onClicked: page.open_add()
            }
            BarButton {
                objectName: "edit_button"
                text: UiTexts.btn_edit
                enabled: page.has_valid_selection
                onClicked: page.open_edit()
            }
            BarButton {
                objectName: "delete_button"
                text: UiTexts.btn_delete
                enabled: page.has_valid_selection
                // A worker without tags or events goes at once.
                readonly property bool acts_at_once: true
                onClicked: page.on_delete_clicked()
            }
        }

        FilterPanel {
            id: filter_panel
            text: UiWorkers.workers_filter
            onEdited: (text) => page.on_filter_edited(text)
        }
    }
}
