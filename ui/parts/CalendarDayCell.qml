import QtQuick
import Quorv

// One cell of the date picker's month grid: the day of the shown month at its place, or blank.
// A click on a day selects it; the selected day and the hovered day are marked, the selected one
// framed while the grid has the keyboard focus.
Rectangle {
    id: cell
    required property int cell_index
    required property var popup  // the CalendarPopup
    readonly property int day: popup ? UiCalendar.calendar_cell_day(cell_index, popup.first_weekday, popup.month_days) : 0
    readonly property bool is_selected: day > 0 && day === popup.selected_day && popup.shown_month === popup.selected_month
                                        && popup.shown_year === popup.selected_year
    readonly property bool dark: UiStyleMetrics.dark_scheme

    height: 34
    radius: 4
    border.width: is_selected && popup.grid_focused ? 2 : 0
    border.color: SchemeColors.text
    Accessible.role: Accessible.Cell
    Accessible.name: day > 0 ? String(day) : ""
    Accessible.selectable: day > 0
    Accessible.selected: is_selected
    Accessible.ignored: day === 0
    color: is_selected ? (dark ? "#4FC3F7" : "#1565C0")
         : area.containsMouse && day > 0 ? SchemeColors.bar
         : "transparent"

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: cell.day > 0
        hoverEnabled: true
        onClicked: cell.popup.select_day(cell.day)
    }
    Text {
        width: cell.width - 6
        height: cell.height
        text: cell.day > 0 ? cell.day : ""
        font.pixelSize: 13
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        color: cell.is_selected ? (cell.dark ? "#000000" : "#FFFFFF") : SchemeColors.text
        Accessible.ignored: true
    }
}
