import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The reports view: the reports table over three bars (generate buttons and report type; chosen
// workers and recorder type; date range with the quick ranges) and the strip that measures the
// combo boxes' texts.
PageView {
    id: page
    readonly property alias table: table
    focus_rest: table.key_scope
    readonly property alias date_bar: date_bar

    readonly property int chosen_count: UiEvents.selected_workers_count
    readonly property real report_type_width:
        strip.fitted_width([UiTexts.lbl_report_type_summary, UiTexts.lbl_report_type_detailed]) * 1.5

    function range_clicked(range: string) {
        UiReports[range]()
        UiReports.check_device_types()
    }
    function report_type_picked(text: string) {
        UiReports.report_kind_index = text === UiTexts.lbl_report_type_detailed ? 1 : 0
    }
    // A picker's Choose: the date into the shared range, the picker closed, the recorder type checked.
    function date_chosen(kind: string, date: var) {
        if (kind === "start") UiReports.start_date = date
        else UiReports.end_date = date
        popups.close(kind)
        UiReports.check_device_types()
    }

    PopupSlots {
        id: popups
        owner: page
        window_width: page.window_width
        window_height: page.window_height
        holds_reports: true
    }

    ChangeWatch {
        value: page.window_width
        onReact: UiReports.reports_table_resized(page.window_width)
    }
    Component.onCompleted: UiReports.reports_table_resized(window_width)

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

        ActionPanel {
            objectName: "generate_card"
            filling: true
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
            BarLabel { objectName: "report_type_label"; text: UiTexts.lbl_report_type }
            ComboBox {
                objectName: "report_type_combo"
                Accessible.name: Spoken.choice(UiTexts.lbl_report_type, displayText)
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
        }

        MeasuringStrip { id: strip }

        ActionPanel {
            objectName: "workers_card"
            filling: true
            BarLabel { text: UiTexts.lbl_report_workers_label }
            WorkersChooserBox {
                objectName: "workers_field"
                popups: popups
                shorten: (text) => UiReports.shorten_label(text)
            }
            BarLabel { text: UiTexts.lbl_device_type }
            DeviceTypeCombo {
                strip: strip
                onPicked: UiReports.generate_report_table()
            }
        }

        DateRangeBar {
            id: date_bar
            objectName: "date_card"
            popups: popups
            onChosen: (kind, date) => page.date_chosen(kind, date)
            onPreset: (range) => page.range_clicked(range)
        }
    }
}
