import QtQuick
import QtQuick.Layouts
import Quorv

// Adds a clock event by hand: worker, one of the worker's tags, recorder type, event type, date and
// time, starting from the form that UiEvents.open_add_event prepared. The worker is kept by his id
// (UiReports.report_worker_ids, one per name), so two of one name stay two.
EventPopup {
    id: event_popup
    property string worker: UiEvents.add_event_worker
    property int worker_id: UiEvents.add_event_worker_id
    property string tag: UiEvents.add_event_tag
    property int device_index: UiEvents.add_event_device_index  // 0 K512x, 1 K513x
    property int type_index: UiEvents.add_event_type_index
    // The read of the events list when the popup was opened, whose worker it names.
    property double list_read: 0
    // A hand-made event needs a tag: the reload cleanup drops one without.
    property bool tag_error: false
    readonly property var type_codes: device_index === 1 ? ["Break", "Stop", "Start", "Remote"] : ["NA"]
    readonly property var type_choices: device_index === 1 ? first_texts(UiTexts.event_type_options, type_codes.length)
                                                           : [UiTexts.event_type_swipe]

    // Always `count` entries: an empty text for each that the list lacks.
    function first_texts(texts: list<string>, count: int): list<string> {
        const out = []
        for (let i = 0; i < count; ++i) out.push(i < texts.length ? texts[i] : "")
        return out
    }
    function index_of(values: var, value: var): int {
        for (let i = 0; i < values.length; ++i)
            if (values[i] === value) return i
        return -1
    }

    title: UiTexts.popup_add_event_title
    confirm_text: UiTexts.btn_add_event
    date_row.day: UiEvents.add_event_day
    date_row.month_index: UiEvents.add_event_month_index
    date_row.year_index: UiEvents.add_event_year_index
    time_row.start_hour: UiEvents.add_event_hour
    time_row.start_minute: UiEvents.add_event_minute

    property ChangeWatch open_watch: ChangeWatch {
        value: UiEvents.add_event_open_tick
        onReact: event_popup.copy_form()
    }
    // The first tag of the chosen worker, once that worker's tags have come.
    property Connections tags_watch: Connections {
        target: UiEvents
        function onAdd_event_tags_textChanged() { event_popup.tag = UiEvents.add_event_tags_text }
    }

    function copy_form() {
        date_row.day = UiEvents.add_event_day
        date_row.month_index = UiEvents.add_event_month_index
        date_row.year_index = UiEvents.add_event_year_index
        worker = UiEvents.add_event_worker
        worker_id = UiEvents.add_event_worker_id
        tag = UiEvents.add_event_tag
        time_row.set_time(UiEvents.add_event_hour, UiEvents.add_event_minute)
        device_index = UiEvents.add_event_device_index
        type_index = UiEvents.add_event_type_index
        clear_time_errors()
        tag_error = false
    }
    onAccepted: {
        const date_time = date_time_text()
        tag_error = tag === ""
        if (date_time === "" || tag_error) return
        const code = type_index < type_codes.length ? type_codes[type_index] : ""
        if (refused_as_stored(tag, code, date_time, "")) return
        UiEvents.add_event(worker_id, worker, tag, code, date_time, list_read)
        close()
    }

    kind_rows: [
        EventFormRow {
            label: UiTexts.lbl_worker
            PopupCombo {
                objectName: "worker_box"
                onConfirmed: event_popup.accept()
                Accessible.name: Spoken.choice(UiTexts.lbl_worker, displayText)
                model: UiEvents.worker_names
                currentIndex: event_popup.worker_id < 0 ? -1 : event_popup.index_of(UiReports.report_worker_ids,
                                                                                    event_popup.worker_id)
                displayText: event_popup.worker
                Layout.minimumWidth: event_popup.field_width
                Layout.maximumWidth: event_popup.field_width
                Layout.preferredHeight: 30
                onActivated: (index) => {
                    event_popup.worker = textAt(index)
                    const ids = UiReports.report_worker_ids
                    event_popup.worker_id = index < ids.length ? ids[index] : -1
                    event_popup.tag = ""  // no tag of the worker shown before
                    UiEvents.add_event_worker_has_tags = true
                    UiEvents.add_event_worker_changed(event_popup.worker_id, event_popup.worker)
                }
            }
        },
        EventFormRow {
            label: UiTexts.lbl_tag
            PopupCombo {
                objectName: "tag_box"
                onConfirmed: event_popup.accept()
                Accessible.name: Spoken.choice(UiTexts.lbl_tag, displayText)
                model: UiEvents.add_event_tag_choices
                currentIndex: event_popup.index_of(UiEvents.add_event_tag_choices, event_popup.tag)
                displayText: event_popup.tag
                Layout.minimumWidth: event_popup.field_width
                Layout.maximumWidth: event_popup.field_width
                Layout.preferredHeight: 30
                onActivated: (index) => event_popup.tag = textAt(index)
                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    radius: 4
                    border.width: 1
                    border.color: event_popup.tag_error ? SchemeColors.error : "#00000000"
                }
            }
        },
        EventFormRow {
            label: UiTexts.lbl_device_type
            PopupCombo {
                objectName: "recorder_type_box"
                onConfirmed: event_popup.accept()
                Accessible.name: Spoken.choice(UiTexts.lbl_device_type, displayText)
                model: ["K512x", "K513x"]
                currentIndex: event_popup.device_index
                Layout.minimumWidth: event_popup.field_width
                Layout.maximumWidth: event_popup.field_width
                Layout.preferredHeight: 30
                onActivated: (index) => {
                    event_popup.device_index = index
                    event_popup.type_index = 0
                }
            }
        },
        EventFormRow {
            label: UiTexts.lbl_event_type
            PopupCombo {
                objectName: "event_type_box"
                onConfirmed: event_popup.accept()
                Accessible.name: Spoken.choice(UiTexts.lbl_event_type, displayText)
                model: event_popup.type_choices
                currentIndex: event_popup.type_index
                Layout.minimumWidth: event_popup.field_width
                Layout.maximumWidth: event_popup.field_width
                Layout.preferredHeight: 30
                onActivated: (index) => event_popup.type_index = index
            }
        }
    ]
}
