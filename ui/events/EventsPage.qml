import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The events view: the events table over the action bar (add, delete or restore, edit, the
// event-type filter), the filter bar (workers, recorder type) and the date bar (range, presets).
// It opens five popups, one instance of each kind at most.
PageView {
    id: page
    readonly property alias table: table
    focus_rest: table.key_scope

    readonly property var edit_markers: ["Start", "Stop", "Break", "NA", "Remote"]

    // The selected row (ten empty texts when the index names none).
    SelectedRow {
        id: selection
        rows: UiEvents.events
        index: UiEvents.selected_event_index
    }
    readonly property bool has_selection: selection.valid
    readonly property var selected_row: selection.row
    readonly property bool selected_deleted: selected_row.source === "DELETED"
    // A row without a tag (the recorders' power-on and date events) cannot be edited: the reload
    // cleanup would drop the tagless replacement.
    readonly property bool can_edit: !selected_deleted && edit_markers.indexOf(selected_row.marker) >= 0
                                     && selected_row.tag !== "--"

    // The page's sort state: successive clicks on one header alternate, starting ascending.
    property int sort_column: -1
    property bool sort_ascending: true
    function on_sort_ascending_requested(column: int) {
        if (column === sort_column && sort_ascending) {
            sort_ascending = false
            UiEvents.sort_events(column, false)
        } else {
            sort_column = column
            sort_ascending = true
            UiEvents.sort_events(column, true)
        }
    }
    function on_sort_descending_requested(column: int) {
        sort_column = column
        sort_ascending = false
        UiEvents.sort_events(column, false)
    }

    // The event-type filter fits its first three entries, then widens by 1.3 × 0.8 × 1.3.
    readonly property real event_type_combo_width: {
        const options = UiTexts.event_filter_options
        const fitted = strip.fitted_width([options[0] || "", options[1] || "", options[2] || ""])
        return Math.fround(Math.fround(fitted) * 1.3 * 0.8 * 1.3)
    }

    PopupSlots {
        id: popups
        owner: page
        window_width: page.window_width
        window_height: page.window_height
        holds_reports: true
    }
    // A date chosen in a picker: stored, the picker closed, the events reloaded.
    function date_chosen(kind: string, date: var) {
        if (kind === "start") UiEvents.start_date = date
        else UiEvents.end_date = date
        popups.close(kind)
        UiEvents.reload_events()
    }
    function on_delete_clicked() {
        const row = selected_row
        UiEvents.delete_event(row.worker, row.tag, row.id, row.type_text)
    }

    Component { id: add_popup; AddEventPopup {} }
    Component { id: edit_popup; EditEventPopup {} }

    ChangeWatch {
        value: page.window_width
        onReact: UiEvents.events_table_resized(page.window_width)
    }
    Component.onCompleted: UiEvents.events_table_resized(window_width)

    ColumnLayout {
        width: page.width - 10
        height: page.height
        spacing: 0

        EventsTable {
            id: table
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: 400
            Layout.minimumHeight: 200
            rows: UiEvents.events
            worker_column_width: UiEvents.events_col_width_b
            source_column_width: UiEvents.events_col_width_a
            onSort_ascending_requested: (column) => page.on_sort_ascending_requested(column)
            onSort_descending_requested: (column) => page.on_sort_descending_requested(column)
            onRow_chosen: (row) => UiEvents.selected_event_index = row
            Binding on current_row { value: UiEvents.selected_event_index }
            row_shown_tick: UiEvents.selected_event_index_shown_tick
        }

        ActionPanel {
            filling: true
            BarButton {
                objectName: "add_button"
                text: UiTexts.btn_add
                onClicked: {
                    UiEvents.open_add_event()
                    popups.open_with("add", add_popup, { list_read: UiEvents.shown_events_read })
                }
            }
            BarButton {
                objectName: "delete_button"
                text: page.selected_deleted ? UiTexts.btn_restore : UiTexts.btn_delete
                enabled: page.has_selection
                readonly property bool acts_at_once: true
                onClicked: page.on_delete_clicked()
            }
            BarButton {
                objectName: "edit_button"
                text: UiTexts.btn_edit
                enabled: page.can_edit
                onClicked: {
                    UiEvents.open_edit_event()
                    popups.open_with("edit", edit_popup, { list_read: UiEvents.shown_events_read })
                }
            }
            Loader {
                objectName: "EventsPageSmallTree"
                active: UiUpdate.channel_choice_enabled
                visible: active
                Layout.minimumWidth: 76
                Layout.maximumWidth: 76
                Layout.fillHeight: true
                sourceComponent: Item {}
            }
            Loader {
                active: UiUpdate.channel_choice_enabled
                visible: active
                Layout.fillHeight: true
                sourceComponent: BarLabel {
                    objectName: "EventTypeFilterChild"
                    text: UiTexts.lbl_show_event_types
                }
            }
            Loader {
                active: UiUpdate.channel_choice_enabled
                visible: active
                Layout.minimumWidth: page.event_type_combo_width
                Layout.maximumWidth: page.event_type_combo_width
                Layout.minimumHeight: 32
                Layout.fillHeight: true
                sourceComponent: ComboBox {
                    objectName: "EventTypeFilterList"
                    Accessible.name: Spoken.choice(UiTexts.lbl_show_event_types, displayText)
                    model: UiTexts.event_filter_options
                    currentIndex: UiEvents.event_filter_index
                    onActivated: (index) => {
                        UiEvents.event_filter_index = index
                        currentIndex = Qt.binding(() => UiEvents.event_filter_index)
                        UiEvents.reload_events()
                    }
                }
            }
        }

        MeasuringStrip { id: strip }

        ActionPanel {
            filling: true
            BarLabel { text: UiTexts.lbl_report_workers_label }
            WorkersChooserBox {
                objectName: "workers_box"
                popups: popups
                shorten: (text) => UiEvents.shorten_label(text)
                usable: UiEvents.event_filter_index !== 1
            }
            BarLabel { text: UiTexts.lbl_device_type }
            DeviceTypeCombo {
                strip: strip
                onPicked: UiEvents.reload_events()
            }
        }

        DateRangeBar {
            popups: popups
            onChosen: (kind, date) => page.date_chosen(kind, date)
            onPreset: (range) => {
                UiEvents[range]()
                UiEvents.reload_events()
            }
        }
    }
}
