import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The company's own data printed at the head of reports: every edit stores the whole text and
// saves; the field then shows the text as stored (cleaned), its cursor kept.
SettingsTab {
    id: tab

    component CompanyRow: SettingsCaptionRow {
        id: row
        property alias placeholder: edit.placeholderText
        property string value
        signal changed_to(string text)
        TextField {
            id: edit
            Layout.alignment: Qt.AlignTop
            Layout.preferredHeight: 30
            Layout.fillWidth: true
            Layout.minimumWidth: Math.max(160, implicitWidth)
            text: row.value
            Accessible.name: row.caption
            onTextEdited: {
                const cursor = cursorPosition
                row.changed_to(text)
                cursorPosition = Math.min(cursor, length)
            }
        }
    }

    SettingsSection {
        objectName: "company_section"
        title: UiTexts.section_company
        CompanyRow {
            objectName: "company_name_row"
            caption: UiTexts.lbl_company_name
            placeholder: UiTexts.placeholder_company_name
            value: UiSettings.company_name
            onChanged_to: (text) => { UiSettings.company_name = text; UiSettings.save_settings() }
        }
        CompanyRow {
            objectName: "company_addr_row"
            caption: UiTexts.lbl_company_addr
            placeholder: UiTexts.placeholder_company_addr
            value: UiSettings.company_addr
            onChanged_to: (text) => { UiSettings.company_addr = text; UiSettings.save_settings() }
        }
        CompanyRow {
            objectName: "company_addr2_row"
            caption: UiTexts.lbl_company_addr2
            placeholder: UiTexts.placeholder_company_addr
            value: UiSettings.company_addr2
            onChanged_to: (text) => { UiSettings.company_addr2 = text; UiSettings.save_settings() }
        }
        CompanyRow {
            objectName: "company_tin_row"
            caption: UiTexts.lbl_company_tin
            placeholder: UiTexts.placeholder_identifier
            value: UiSettings.company_tin
            onChanged_to: (text) => { UiSettings.company_tin = text; UiSettings.save_settings() }
        }
    }
}
