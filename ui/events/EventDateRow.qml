import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The date row of the event forms: day "1"–"31", the month names and the years 2020–2035, 4 px apart.
EventFormRow {
    id: row
    property int day: 1
    property int month_index: 0
    property int year_index: 0
    readonly property real box_width: (field_width - 8) / 3

    label: UiTexts.lbl_date

    RowLayout {
        spacing: 4
        Layout.preferredWidth: row.field_width
        ComboBox {
            objectName: "day_box"
            model: Array.from({ length: 31 }, (_, i) => String(i + 1))
            currentIndex: row.day - 1
            Layout.minimumWidth: row.box_width
            Layout.maximumWidth: row.box_width
            Layout.preferredHeight: 30
            onActivated: (index) => row.day = index + 1
        }
        ComboBox {
            objectName: "month_box"
            model: UiTexts.month_names
            currentIndex: row.month_index
            Layout.minimumWidth: row.box_width
            Layout.maximumWidth: row.box_width
            Layout.preferredHeight: 30
            onActivated: (index) => row.month_index = index
        }
        ComboBox {
            objectName: "year_box"
            model: Array.from({ length: 16 }, (_, i) => String(2020 + i))
            currentIndex: row.year_index
            Layout.minimumWidth: row.box_width
            Layout.maximumWidth: row.box_width
            Layout.preferredHeight: 30
            onActivated: (index) => row.year_index = index
        }
    }
}
