import QtQuick
import Quorv

// One row of a DataTable: the current, hovered and striped backgrounds, one cell per column and a
// click that makes the row current. `texts` holds one text per column; `weights` and `italics`
// give a column's font weight (400 when absent) and slant (upright when absent).
Rectangle {
    id: row
    required property int index
    property var texts: []
    property var weights: []
    property var italics: []
    property real row_height: 34
    readonly property DataTable table: ListView.view ? ListView.view.table : null
    readonly property bool is_current: table !== null && index === table.current_row
    readonly property color hover_color: UiStyleMetrics.dark_scheme ? "#292828" : "#7C7B71"

    width: table ? table.content_width : 0
    height: row_height
    radius: 4
    color: is_current ? UiStyle.accent_background
         : area.containsMouse ? hover_color
         : index % 2 === 0 ? Qt.rgba(hover_color.r, hover_color.g, hover_color.b, 0.5)
         : "transparent"

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true  // dragging a row never scrolls the list
        onClicked: row.table.row_clicked(row.index)
    }
    Repeater {
        model: row.texts.length
        TableRowCell {
            required property int index
            x: row.table ? row.table.column_x(index) : 0
            width: row.table ? row.table.column_width(index) : 0
            height: row.height
            text: row.texts[index]
            weight: row.weights[index] ?? 400
            italic: row.italics[index] ?? false
            selected: row.is_current
        }
    }
}
