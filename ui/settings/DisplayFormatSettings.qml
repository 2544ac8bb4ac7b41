import QtQuick
import QtQuick.Layouts
import Quorv

// The worker name order and the date format; a pick stores and saves at once. A stored value past
// the last entry is kept and shows empty.
SettingsTab {
    id: tab

    component ChoiceRow: SettingsCaptionRow {
        id: row
        property alias entries: choice.model
        property int index
        property string combo_name
        signal picked(int index)
        Layout.preferredHeight: 30
        Layout.maximumHeight: 30
        SettingsCombo {
            id: choice
            objectName: row.combo_name
            shown_index: row.index
            caption: row.caption
            onPicked: (index) => row.picked(index)
            Layout.fillWidth: true
            Layout.preferredHeight: 30
            Layout.minimumWidth: Math.max(160, implicitWidth)
        }
    }

    SettingsSection {
        objectName: "worker_identity_section"
        title: UiTexts.section_worker_identity
        header_spacing: 2
        ChoiceRow {
            objectName: "name_order_row"
            caption: UiTexts.lbl_name_order
            combo_name: "name_order_combo"
            entries: [UiTexts.lbl_name_order_first_last, UiTexts.lbl_name_order_last_first]
            index: UiSettings.name_order
            onPicked: (index) => { UiSettings.name_order = index; UiSettings.save_settings() }
        }
    }
    SettingsSection {
        objectName: "date_format_section"
        title: UiTexts.section_date_format
        ChoiceRow {
            objectName: "date_format_row"
            caption: UiTexts.lbl_date_format
            combo_name: "date_format_combo"
            entries: [UiTexts.date_format_dmy, UiTexts.date_format_ymd, UiTexts.date_format_mdy]
            index: UiSettings.date_format
            onPicked: (index) => { UiSettings.date_format = index; UiSettings.save_settings() }
        }
    }
}
