import QtQuick
import QtQuick.Layouts
import Quorv

// The date row of the event forms: day "1"–"31", the month names and the years 2020–2035, each a
// third of the field less the two 4 px gaps, placed at exact (not pixel-rounded) positions.
EventFormRow {
    id: row
    property int day: 1
    property int month_index: 0
    property int year_index: 0
    readonly property real box_width: (field_width - 8) / 3
    // Return on a closed box.
    signal confirmed()

    label: UiTexts.lbl_date

    Row {
        spacing: 4
        Layout.preferredWidth: row.field_width
        Layout.preferredHeight: 30
        PopupCombo {
            width: row.box_width
            height: 30
            objectName: "day_box"
            onConfirmed: row.confirmed()
            Accessible.name: Spoken.choice(row.label, displayText)
            model: Array.from({ length: 31 }, (_, i) => String(i + 1))
            currentIndex: row.day - 1
            onActivated: (index) => row.day = index + 1
        }
        PopupCombo {
            width: row.box_width
            height: 30
            objectName: "month_box"
            onConfirmed: row.confirmed()
            Accessible.name: Spoken.choice(row.label, displayText)
            model: UiTexts.month_names
            currentIndex: row.month_index
            onActivated: (index) => row.month_index = index
        }
        PopupCombo {
            width: row.box_width
            height: 30
            objectName: "year_box"
            onConfirmed: row.confirmed()
            Accessible.name: Spoken.choice(row.label, displayText)
            model: Array.from({ length: 16 }, (_, i) => String(2020 + i))
            currentIndex: row.year_index
            onActivated: (index) => row.year_index = index
        }
    }
}
