import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// Changes the event that was selected when the popup opened: its worker, tag and recorder type are
// shown read-only; its event type (for K513x events), date and time can be changed.
EventPopup {
    id: event_popup
    // The event being edited, taken once: later snapshots may move the rows.
    property var event_row: ({})
    // The read of the events list that showed it.
    property double list_read: 0
    property int device_index: UiEvents.edit_event_device_index  // 0 K512x, 1 K513x
    property int type_index: UiEvents.edit_event_type_index
    readonly property var type_codes: ["Break", "Stop", "Start", "Remote", "NA"]
    readonly property string shown_type_text: type_index >= 0 && type_index < UiTexts.event_type_options.length
                                              ? UiTexts.event_type_options[type_index] : ""

    title: UiTexts.popup_edit_event_title
    confirm_text: UiTexts.btn_save_event
    date_row.day: UiEvents.edit_event_day
    date_row.month_index: UiEvents.edit_event_month_index
    date_row.year_index: UiEvents.edit_event_year_index
    time_row.start_hour: UiEvents.edit_event_hour
    time_row.start_minute: UiEvents.edit_event_minute

    Component.onCompleted: event_row = UiEvents.events.get(UiEvents.selected_event_index)

    property ChangeWatch open_watch: ChangeWatch {
        value: UiEvents.edit_event_open_tick
        onReact: event_popup.copy_form()
    }

    function copy_form() {
        date_row.day = UiEvents.edit_event_day
        date_row.month_index = UiEvents.edit_event_month_index
        date_row.year_index = UiEvents.edit_event_year_index
        time_row.set_time(UiEvents.edit_event_hour, UiEvents.edit_event_minute)
        type_index = UiEvents.edit_event_type_index
        device_index = UiEvents.edit_event_device_index
        clear_time_errors()
    }
    onAccepted: {
        const date_time = date_time_text()
        if (date_time === "") return
        const row = event_row
        const code = type_index >= 0 && type_index < type_codes.length ? type_codes[type_index] : ""
        if (refused_as_stored(row.tag || "", code, date_time, row.id || "")) return
        UiEvents.edit_event(row.worker_id ?? -1, row.tag || "", row.id || "", row.type_text || "",
                            row.source_text || "", date_time, code, list_read)
        // The saved event is the table's selected row: the keys go on from there.
        focus_to_rest = true
        close()
    }

    component ReadOnlyField: TextField {
        required property real fixed_width
        readOnly: true
        Layout.minimumWidth: fixed_width
        Layout.maximumWidth: fixed_width
        Layout.preferredHeight: 30
    }

    kind_rows: [
        EventFormRow {
            label: UiTexts.lbl_worker
            ReadOnlyField {
                fixed_width: event_popup.field_width
                objectName: "worker_field"
                Accessible.name: UiTexts.lbl_worker
                placeholderText: UiTexts.lbl_worker
                text: event_popup.event_row.worker || ""
            }
        },
        EventFormRow {
            label: UiTexts.lbl_tag
            ReadOnlyField {
                fixed_width: event_popup.field_width
                objectName: "tag_field"
                Accessible.name: UiTexts.lbl_tag
                placeholderText: "ID karty"
                text: event_popup.event_row.tag || ""
            }
        },
        EventFormRow {
            label: UiTexts.lbl_device_type
            ReadOnlyField {
                fixed_width: event_popup.field_width
                objectName: "recorder_type_field"
                Accessible.name: UiTexts.lbl_device_type
                text: event_popup.device_index === 1 ? "K513x" : "K512x"
            }
        },
        EventFormRow {
            label: UiTexts.lbl_event_type
            Loader {
                Layout.minimumWidth: event_popup.field_width
                Layout.maximumWidth: event_popup.field_width
                Layout.preferredHeight: 30
                sourceComponent: event_popup.device_index === 1 ? event_popup.type_combo : event_popup.type_text_field
            }
        }
    ]

    // The linter of Qt 6.4 does not see the popup's id inside these components; it is there at run time.
    // qmllint disable unqualified
    property Component type_combo: Component {
        PopupCombo {
            objectName: "EditEventPart1"
            onConfirmed: event_popup.accept()
            Accessible.name: Spoken.choice(UiTexts.lbl_event_type, displayText)
            model: UiTexts.event_type_options
            currentIndex: event_popup.type_index
            onActivated: (index) => event_popup.type_index = index
        }
    }
    property Component type_text_field: Component {
        TextField {
            objectName: "EditEventPart2"
            Accessible.name: UiTexts.lbl_event_type
            readOnly: true
            text: event_popup.shown_type_text
        }
    }
    // qmllint enable unqualified
}
