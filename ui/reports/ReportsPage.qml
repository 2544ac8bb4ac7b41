import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The reports view: the reports table over three cards (generate buttons and report type; chosen
// workers and recorder type; date range with the quick ranges) and a hidden strip that measures
// the combo boxes' texts.
PageView {
    id: page
    readonly property alias table: table

    readonly property int chosen_count: UiEvents.selected_workers_count
    readonly property string workers_field_text: {
        const suffix = UiTexts.lbl_workers_count_suffix + " \u25BC"
        if (chosen_count > 1) return UiTexts.lbl_selected_workers_prefix + " " + chosen_count + " " + suffix
        if (chosen_count === 1) return UiReports.shorten_label(UiEvents.selected_workers_text) + " \u25BC"
        return UiTexts.lbl_selected_workers_prefix + " 0 " + suffix
    }
    readonly property color workers_field_color: chosen_count === 0 ? SchemeColors.warning_fill
                                                                    : UiStyle.control_background
    readonly property color workers_field_border: chosen_count === 0 ? SchemeColors.warning_border
                                                                     : SchemeColors.neutral
    readonly property real report_type_width: Math.max(110, Math.max(probe_summary.implicitWidth,
                                                                     probe_detailed.implicitWidth) + 40) * 1.5
    readonly property real device_type_width: Math.max(110, Math.max(probe_512.implicitWidth,
                                                                     probe_513.implicitWidth) + 40)

    // The page's top-left corner in window coordinates, as it is now.
    function page_origin() { return mapToItem(null, 0, 0) }

    function range_clicked(range) {
        UiReports[range]()
        UiReports.check_device_types()
    }
    function report_type_picked(text) {
        UiReports.report_kind_index = text === UiTexts.lbl_report_type_detailed ? 1 : 0
    }
    function device_type_picked(text) {
        if (text === "K512x") UiEvents.device_type_filter = 512
        else if (text === "K513x") UiEvents.device_type_filter = 513
        UiReports.generate_report_table()
    }

    ChangeWatch {
        value: page.window_width
        onReact: UiReports.reports_table_resized(page.window_width)
    }
    Component.onCompleted: UiReports.reports_table_resized(window_width)

    component CardLabel: Text {
        color: SchemeColors.text
        verticalAlignment: Text.AlignVCenter
        Layout.fillHeight: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    // A card of the column: 5 px above and below, 10 px free at the right, 7 px around its row.
    component Card: Item {
        id: card
        default property alias controls: row.data
        property real bottom_margin: 0
        Layout.fillWidth: true
        Layout.preferredHeight: row.implicitHeight + 24 + bottom_margin
        Rectangle {
            y: 5
            width: card.width - 10
            height: card.height - 10 - card.bottom_margin
            radius: 8
            color: SchemeColors.bar
            RowLayout {
                id: row
                x: 7
                y: 7
                width: parent.width - 14
                height: parent.height - 14
                spacing: 10
            }
        }
    }

    ColumnLayout {
        width: page.width - 10
        height: page.height
        spacing: 0

        ReportsTable {
            id: table
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: 400
            Layout.minimumHeight: 200
            rows: UiReports.report_rows
            worker_title: UiTexts.col_report_name
            start_title: UiTexts.col_report_start
            end_title: UiTexts.col_report_end
            duration_title: UiTexts.col_report_duration
            type_title: UiTexts.col_report_type
            notes_title: UiTexts.col_report_notes
            worker_width: UiReports.reports_col_width
            onSort_ascending_requested: (column) => UiReports.sort_report_rows(column, true)
            onSort_descending_requested: (column) => UiReports.sort_report_rows(column, false)
            onCurrent_rowChanged: if (UiReports.selected_report_index !== current_row)
                                      UiReports.selected_report_index = current_row
            Binding on current_row { value: UiReports.selected_report_index }
        }

        Card {
            objectName: "generate_card"
            Loader {
                active: page.chosen_count <= 1
                visible: active
                Layout.fillHeight: true
                sourceComponent: Button {
                    objectName: "generate_report_button"
                    text: UiTexts.btn_generate_report
                    enabled: UiEvents.selected_workers_count === 1
                    onClicked: UiReports.export_report(UiReports.report_workers_text, "report")
                }
            }
            Loader {
                active: page.chosen_count <= 1
                visible: active
                Layout.fillHeight: true
                sourceComponent: Button {
                    objectName: "combined_disabled_button"
                    text: UiTexts.btn_gen_combined
                    enabled: false
                }
            }
            Loader {
                active: page.chosen_count > 1
                visible: active
                Layout.fillHeight: true
                sourceComponent: Button {
                    objectName: "separate_reports_button"
                    text: UiTexts.btn_gen_separate
                    onClicked: UiReports.export_report_multi(UiEvents.selected_workers, "report", false)
                }
            }
            Loader {
                active: page.chosen_count > 1
                visible: active
                Layout.fillHeight: true
                sourceComponent: Button {
                    objectName: "combined_report_button"
                    text: UiTexts.btn_gen_combined
                    onClicked: UiReports.export_report_multi(UiEvents.selected_workers, "report", true)
                }
            }
            Item { Layout.preferredWidth: 30; Layout.minimumWidth: 30; Layout.maximumWidth: 30 }
            CardLabel { objectName: "report_type_label"; text: UiTexts.lbl_report_type }
            ComboBox {
                id: report_type_combo
                objectName: "report_type_combo"
                model: [UiTexts.lbl_report_type_summary, UiTexts.lbl_report_type_detailed]
                currentIndex: UiReports.report_kind_index
                Layout.preferredWidth: page.report_type_width
                Layout.minimumWidth: page.report_type_width
                Layout.maximumWidth: page.report_type_width
                Layout.minimumHeight: 32
                Layout.fillHeight: true
                onActivated: (index) => {
                    page.report_type_picked(textAt(index))
                    currentIndex = Qt.binding(() => UiReports.report_kind_index)
                }
            }
            Item { Layout.fillWidth: true }
        }

        // Measures the combo boxes' texts; 0 high and clipped, so never seen.
        Item {
            objectName: "measuring_strip"
            Layout.preferredWidth: page.width - 10
            Layout.preferredHeight: 0
            Layout.maximumHeight: 0
            clip: true
            Text { id: probe_512; text: "K512x"; x: (page.width - 10 - width) / 2; y: -height / 2 }
            Text { id: probe_513; text: "K513x"; x: (page.width - 10 - width) / 2; y: -height / 2 }
            Text { id: probe_summary; text: UiTexts.lbl_report_type_summary; x: (page.width - 10 - width) / 2; y: -height / 2 }
            Text { id: probe_detailed; text: UiTexts.lbl_report_type_detailed; x: (page.width - 10 - width) / 2; y: -height / 2 }
        }

        Card {
            objectName: "workers_card"
            CardLabel { text: UiTexts.lbl_report_workers_label }
            Rectangle {
                id: workers_field
                objectName: "workers_field"
                readonly property alias text: field_text.text
                Layout.preferredWidth: 300
                Layout.minimumWidth: 300
                Layout.maximumWidth: 300
                Layout.preferredHeight: 30
                Layout.maximumHeight: 30
                Layout.alignment: Qt.AlignTop
                radius: 4
                border.width: 1
                border.color: page.workers_field_border
                color: field_area.pressed ? Qt.darker(page.workers_field_color, 1.2)
                     : field_area.containsMouse ? Qt.darker(page.workers_field_color, 1.08)
                     : page.workers_field_color
                Behavior on color { ColorAnimation { duration: 80; easing.type: Easing.Linear } }
                MouseArea {
                    id: field_area
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: page.show_workers_popup()
                }
                Text {
                    id: field_text
                    x: (300 - width) / 2
                    y: (30 - height) / 2
                    text: page.workers_field_text
                    font.pixelSize: 13
                    color: SchemeColors.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            CardLabel { text: UiTexts.lbl_device_type }
            ComboBox {
                id: device_type_combo
                objectName: "device_type_combo"
                model: ["K512x", "K513x"]
                currentIndex: UiEvents.device_type_filter === 513 ? 1 : 0
                Layout.preferredWidth: page.device_type_width
                Layout.minimumWidth: page.device_type_width
                Layout.maximumWidth: page.device_type_width
                Layout.minimumHeight: 32
                Layout.fillHeight: true
                onActivated: (index) => {
                    page.device_type_picked(textAt(index))
                    currentIndex = Qt.binding(() => UiEvents.device_type_filter === 513 ? 1 : 0)
                }
            }
            Item { Layout.fillWidth: true }
        }

        Card {
            objectName: "date_card"
            bottom_margin: 10
            CardLabel { text: UiTexts.lbl_events_from }
            Button {
                objectName: "start_date_button"
                text: UiFormat.date_text(UiEvents.start_date, UiSettings.date_format)
                Layout.fillHeight: true
                Layout.minimumHeight: 32
                onClicked: page.open_calendar("start")
            }
            CardLabel { text: UiTexts.lbl_to }
            Button {
                objectName: "end_date_button"
                text: UiFormat.date_text(UiEvents.end_date, UiSettings.date_format)
                Layout.fillHeight: true
                Layout.minimumHeight: 32
                onClicked: page.open_calendar("end")
            }
            Item { Layout.preferredWidth: 10; Layout.minimumWidth: 10; Layout.maximumWidth: 10 }
            CardLabel { text: UiTexts.lbl_choose_range }
            Button {
                objectName: "range_all_button"
                text: UiTexts.lbl_all
                Layout.fillHeight: true
                Layout.minimumHeight: 32
                onClicked: page.range_clicked("range_all")
            }
            Button {
                objectName: "range_previous_month_button"
                text: UiTexts.lbl_prev_month
                Layout.fillHeight: true
                Layout.minimumHeight: 32
                onClicked: page.range_clicked("range_previous_month")
            }
            Button {
                objectName: "range_current_month_button"
                text: UiTexts.lbl_current_month
                Layout.fillHeight: true
                Layout.minimumHeight: 32
                onClicked: page.range_clicked("range_current_month")
            }
            Item { Layout.fillWidth: true }
        }
    }

    PopupSlots {
        id: popups
        owner: page
        window_width: page.window_width
        window_height: page.window_height
    }
    Component {
        id: start_picker
        CalendarPopup {
            date: UiReports.start_date
            onChosen: (chosen) => page.date_chosen("start", chosen)
        }
    }
    Component {
        id: end_picker
        CalendarPopup {
            date: UiReports.end_date
            onChosen: (chosen) => page.date_chosen("end", chosen)
        }
    }
    Component { id: workers_popup; WorkerMultiSelectPopup {} }

    function show_workers_popup() { popups.open("workers", workers_popup) }
    function open_calendar(slot: string) { popups.open(slot, slot === "start" ? start_picker : end_picker) }
    // A picker's Choose: the date into the shared range, the picker closed, the recorder type checked.
    function date_chosen(slot: string, chosen: var) {
        if (slot === "start") UiReports.start_date = chosen
        else UiReports.end_date = chosen
        popups.close(slot)
        UiReports.check_device_types()
    }
}
