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

    readonly property string workers_summary: {
        const n = UiEvents.selected_workers_count
        if (n === 1) return UiEvents.shorten_label(UiEvents.selected_workers_text) + " \u25BC"
        return UiTexts.lbl_selected_workers_prefix + " " + Math.max(n, 0) + " " + UiTexts.lbl_workers_count_suffix
               + " \u25BC"
    }
    readonly property bool workers_box_usable: UiEvents.event_filter_index !== 1
    readonly property bool worker_box_pressed: workers_area.pressed && workers_box_usable
    readonly property color workers_box_colour: UiEvents.selected_workers_count === 0
                                                ? SchemeColors.warning_fill
                                                : UiStyle.control_background

    PopupSlots {
        id: popups
        owner: page
        window_width: page.window_width
        window_height: page.window_height
    }
    // A date chosen in a picker: stored, the picker closed, the events reloaded.
    function date_chosen(kind: string, date: var) {
        if (kind === "start_date") UiEvents.start_date = date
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
    Component { id: workers_popup; WorkerMultiSelectPopup {} }
    Component {
        id: start_date_popup
        CalendarPopup {
            date: UiEvents.start_date
            onChosen: (date) => page.date_chosen("start_date", date)
        }
    }
    Component {
        id: end_date_popup
        CalendarPopup {
            date: UiEvents.end_date
            onChosen: (date) => page.date_chosen("end_date", date)
        }
    }

    ChangeWatch {
        value: page.window_width
        onReact: UiEvents.events_table_resized(page.window_width)
    }
    Component.onCompleted: UiEvents.events_table_resized(window_width)

    // Natural widths of the combo boxes' entries.
    TextMetrics { id: measure_option_0; text: UiTexts.event_filter_options[0] || "" }
    TextMetrics { id: measure_option_1; text: UiTexts.event_filter_options[1] || "" }
    TextMetrics { id: measure_option_2; text: UiTexts.event_filter_options[2] || "" }
    TextMetrics { id: measure_device_type_0; text: "K512x" }
    TextMetrics { id: measure_device_type_1; text: "K513x" }
    readonly property real event_type_combo_width: {
        const widest = Math.max(measure_option_0.advanceWidth, measure_option_1.advanceWidth,
                                measure_option_2.advanceWidth)
        return Math.fround(Math.max(110, Math.fround(widest + 40)) * 1.3 * 0.8 * 1.3)
    }
    readonly property real device_type_combo_width:
        Math.max(110, Math.max(measure_device_type_0.advanceWidth, measure_device_type_1.advanceWidth) + 40)

    // A bar: 10 narrower than the page's column, its row 7 in from each side.
    component Card: Rectangle {
        id: card
        default property alias content: row.data
        required property real column_width
        Layout.topMargin: 5
        Layout.bottomMargin: 5
        Layout.preferredWidth: column_width - 10
        Layout.preferredHeight: row.implicitHeight + 14
        radius: 8
        color: SchemeColors.bar
        RowLayout {
            id: row
            x: 7
            y: 7
            width: card.column_width - 24
            spacing: 10
        }
    }
    component BarLabel: Text {
        color: SchemeColors.text
        Layout.fillHeight: true
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    component BarButton: Button {
        Layout.minimumHeight: 32
        Layout.fillHeight: true
    }

    ColumnLayout {
        id: page_column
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
            onCurrent_rowChanged: if (UiEvents.selected_event_index !== current_row)
                                      UiEvents.selected_event_index = current_row
            Binding on current_row { value: UiEvents.selected_event_index }
        }

        Card {
            column_width: page_column.width
            BarButton {
                objectName: "add_button"
                text: UiTexts.btn_add
                onClicked: {
                    UiEvents.open_add_event()
                    popups.open("add", add_popup)
                }
            }
            BarButton {
                objectName: "delete_button"
                text: page.selected_deleted ? UiTexts.btn_restore : UiTexts.btn_delete
                enabled: page.has_selection
                onClicked: page.on_delete_clicked()
            }
            BarButton {
                objectName: "edit_button"
                text: UiTexts.btn_edit
                enabled: page.can_edit
                onClicked: {
                    UiEvents.open_edit_event()
                    popups.open("edit", edit_popup)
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
                    model: UiTexts.event_filter_options
                    currentIndex: UiEvents.event_filter_index
                    onActivated: (index) => {
                        UiEvents.event_filter_index = index
                        currentIndex = Qt.binding(() => UiEvents.event_filter_index)
                        UiEvents.reload_events()
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }

        Card {
            column_width: page_column.width
            BarLabel { text: UiTexts.lbl_report_workers_label }
            Item {
                objectName: "workers_box"
                opacity: page.workers_box_usable ? 1 : 0.5
                Layout.minimumWidth: 300
                Layout.maximumWidth: 300
                Layout.preferredHeight: 30
                Layout.alignment: Qt.AlignTop
                Rectangle {
                    width: 300
                    height: 30
                    radius: 4
                    border.width: 1
                    border.color: UiEvents.selected_workers_count === 0
                                  ? SchemeColors.warning_border
                                  : SchemeColors.neutral
                    color: page.worker_box_pressed ? Qt.darker(page.workers_box_colour, 1.2)
                         : workers_area.containsMouse && page.workers_box_usable
                           ? Qt.darker(page.workers_box_colour, 1.08)
                         : page.workers_box_colour
                    Behavior on color { ColorAnimation { duration: 80; easing.type: Easing.Linear } }
                    MouseArea {
                        id: workers_area
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: page.workers_box_usable
                        onClicked: popups.open("workers", workers_popup)
                    }
                    Text {
                        objectName: "workers_caption"
                        x: (300 - width) / 2
                        y: (30 - height) / 2
                        text: page.workers_summary
                        font.pixelSize: 13
                        color: SchemeColors.text
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            BarLabel { text: UiTexts.lbl_device_type }
            ComboBox {
                objectName: "device_type_combo"
                model: ["K512x", "K513x"]
                currentIndex: UiEvents.device_type_filter === 513 ? 1 : 0
                Layout.minimumWidth: page.device_type_combo_width
                Layout.maximumWidth: page.device_type_combo_width
                Layout.minimumHeight: 32
                Layout.fillHeight: true
                onActivated: (index) => {
                    UiEvents.device_type_filter = textAt(index) === "K513x" ? 513 : 512
                    currentIndex = Qt.binding(() => UiEvents.device_type_filter === 513 ? 1 : 0)
                    UiEvents.reload_events()
                }
            }
            Item { Layout.fillWidth: true }
        }

        Item {  // the measuring strip: the metrics above need no room
            Layout.preferredHeight: 0
            Layout.fillWidth: true
        }

        Card {
            column_width: page_column.width
            Layout.bottomMargin: 15
            BarLabel { text: UiTexts.lbl_events_from }
            BarButton {
                objectName: "start_date_button"
                text: UiFormat.date_text(UiEvents.start_date, UiSettings.date_format)
                onClicked: popups.open("start_date", start_date_popup)
            }
            BarLabel { text: UiTexts.lbl_to }
            BarButton {
                objectName: "end_date_button"
                text: UiFormat.date_text(UiEvents.end_date, UiSettings.date_format)
                onClicked: popups.open("end_date", end_date_popup)
            }
            Item { Layout.minimumWidth: 10; Layout.maximumWidth: 10 }
            BarLabel { text: UiTexts.lbl_choose_range }
            BarButton {
                objectName: "range_all_button"
                text: UiTexts.lbl_all
                onClicked: {
                    UiEvents.range_all()
                    UiEvents.reload_events()
                }
            }
            BarButton {
                objectName: "range_previous_month_button"
                text: UiTexts.lbl_prev_month
                onClicked: {
                    UiEvents.range_previous_month()
                    UiEvents.reload_events()
                }
            }
            BarButton {
                objectName: "range_current_month_button"
                text: UiTexts.lbl_current_month
                onClicked: {
                    UiEvents.range_current_month()
                    UiEvents.reload_events()
                }
            }
            Item { Layout.fillWidth: true }
        }
    }
}
