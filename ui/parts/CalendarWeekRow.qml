import QtQuick
import Quorv

// One week of the date picker's grid: seven day cells, Monday first, 2 px apart.
Row {
    id: week
    required property int index
    required property var popup  // the CalendarPopup

    spacing: 2
    Repeater {
        model: 7
        CalendarDayCell {
            required property int index
            readonly property CalendarWeekRow week_row: parent as CalendarWeekRow
            cell_index: week_row ? week_row.index * 7 + index : 0
            popup: week_row ? week_row.popup : null
            width: week_row ? (week_row.width - 12) / 7 : 0
        }
    }
}
