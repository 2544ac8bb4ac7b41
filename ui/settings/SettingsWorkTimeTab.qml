import QtQuick
import QtQuick.Layouts
import Quorv

// The work-time rules the reports apply: breaks and reporting. Every change is stored at once; a
// value out of its range is stored too and only its own frame takes the error colour.
SettingsTab {
    id: tab

    property bool break_time_out_of_range: false
    property bool work_time_out_of_range: false
    property bool min_break_time_out_of_range: false
    readonly property var yes_no: [UiTexts.lbl_yes, UiTexts.lbl_no]

    component Row: SettingsCaptionRow {
        caption_width: 360
        Layout.preferredHeight: 30
        Layout.maximumHeight: 30
    }
    component Fixed: Item {
        Layout.preferredWidth: 200
        Layout.minimumWidth: 200
        Layout.maximumWidth: 200
        Layout.preferredHeight: 30
        Layout.fillWidth: false
    }

    SettingsSection {
        objectName: "breaks_section"
        title: UiTexts.section_breaks
        Row {
            caption: UiTexts.lbl_count_breaks
            Fixed {
                SettingsCombo {
                    objectName: "count_break_combo"
                    caption: UiTexts.lbl_count_breaks
                    anchors.fill: parent
                    model: tab.yes_no
                    shown_index: UiSettings.count_break ? 0 : 1
                    onPicked: (index) => {
                        UiSettings.count_break = index === 0
                        if (!UiSettings.count_break) {
                            // The disabled field shows the 0 that is stored with the choice.
                            UiSettings.break_time = 0
                            break_time_field.field.text = "0"
                            tab.break_time_out_of_range = false
                        }
                        UiSettings.save_settings()
                    }
                }
            }
        }
        Row {
            caption: UiTexts.lbl_break_duration
            Fixed {
                SettingsNumberField {
                    id: break_time_field
                    objectName: "break_time_field"
                    caption: UiTexts.lbl_break_duration
                    shown: String(UiSettings.break_time)
                    flagged: tab.break_time_out_of_range
                    field.enabled: UiSettings.count_break
                    onEdited: (text) => {
                        const v = NumberRules.number_from_text(text)
                        UiSettings.break_time = NumberRules.integer_from_number(v)
                        UiSettings.save_settings()
                        tab.break_time_out_of_range = v < 0 || v > 180
                    }
                }
            }
        }
        Row {
            caption: UiTexts.lbl_count_remote
            Fixed {
                SettingsCombo {
                    objectName: "count_remote_combo"
                    caption: UiTexts.lbl_count_remote
                    anchors.fill: parent
                    model: tab.yes_no
                    shown_index: UiSettings.count_remote ? 0 : 1
                    onPicked: (index) => {
                        UiSettings.count_remote = index === 0
                        UiSettings.save_settings()
                    }
                }
            }
        }
    }

    SettingsSection {
        objectName: "reporting_section"
        title: UiTexts.section_reporting
        Row {
            caption: UiTexts.lbl_max_workday
            Fixed {
                SettingsNumberField {
                    objectName: "work_time_field"
                    caption: UiTexts.lbl_max_workday
                    shown: UiSettings.work_time
                    flagged: tab.work_time_out_of_range
                    decimal: true
                    onEdited: (text) => {
                        const v = NumberRules.decimal_from_text(text)
                        UiSettings.work_time = NumberRules.number_text(v)
                        UiSettings.save_settings()
                        tab.work_time_out_of_range = v < 0 || v > 23
                    }
                }
            }
        }
        Row {
            caption: UiTexts.lbl_max_break_warning
            Fixed {
                SettingsNumberField {
                    objectName: "max_break_warning_field"
                    caption: UiTexts.lbl_max_break_warning
                    shown: String(UiSettings.max_break_warning)
                    onEdited: (text) => {
                        UiSettings.max_break_warning = NumberRules.integer_from_number(NumberRules.number_from_text(text))
                        UiSettings.save_settings()
                    }
                }
            }
        }
        Row {
            caption: UiTexts.lbl_min_break_time
            Fixed {
                SettingsNumberField {
                    objectName: "min_break_time_field"
                    caption: UiTexts.lbl_min_break_time
                    shown: String(UiSettings.min_break_time)
                    flagged: tab.min_break_time_out_of_range
                    onEdited: (text) => {
                        const v = NumberRules.number_from_text(text)
                        UiSettings.min_break_time = NumberRules.integer_from_number(v)
                        UiSettings.save_settings()
                        tab.min_break_time_out_of_range = v < 0 || v > 23
                    }
                }
            }
        }
    }
}
