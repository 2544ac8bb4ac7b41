import QtQuick
import Quorv

// One row of a DataTable: the current, hovered and striped backgrounds, one cell per column and a
// click that makes the row current. `texts` holds one text per column; `weights` and `italics`
// give a column's font weight (400 when absent) and slant (upright when absent). Screen readers find
// it as a list item named by its texts, without the U+0336 strokes of a struck-out text, selected
// while current and, while the table holds the keys, focused while it is the table's focused_row, so
// that they follow it as it moves.
Rectangle {
    id: row
    required property int index
    property var texts: []
    property var weights: []
    property var italics: []
    property real row_height: 34
    readonly property DataTable table: ListView.view ? ListView.view.parent as DataTable : null
    readonly property bool is_current: table !== null && index === table.current_row
    readonly property bool has_focus: table !== null && index === table.focused_row && table.key_scope.activeFocus
    readonly property color hover_color: SchemeColors.bar

    width: table ? table.content_width : 0
    height: row_height
    radius: 4
    color: is_current ? UiStyle.accent_background
         : area.containsMouse ? hover_color
         : index % 2 === 0 ? Qt.rgba(hover_color.r, hover_color.g, hover_color.b, 127 / 255)  // half: alpha 127
         : "transparent"

    Accessible.role: Accessible.ListItem
    Accessible.name: texts.map((text) => Spoken.plain(text)).filter((text) => text !== "").join(", ")
    Accessible.selectable: true
    Accessible.selected: is_current
    Accessible.focusable: true
    Accessible.focused: has_focus
    onHas_focusChanged: if (has_focus) AccessibleFocus.tell(row)
    Component.onCompleted: if (has_focus) AccessibleFocus.tell(row)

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
            readonly property DataTableRow owner_row: parent as DataTableRow
            x: owner_row && owner_row.table ? owner_row.table.column_x(index) : 0
            width: owner_row && owner_row.table ? owner_row.table.column_width(index) : 0
            height: owner_row ? owner_row.height : 0
            text: owner_row ? owner_row.texts[index] : ""
            spoken_text: Spoken.plain(text)
            weight: owner_row ? owner_row.weights[index] ?? 400 : 400
            italic: owner_row ? owner_row.italics[index] ?? false : false
            selected: owner_row ? owner_row.is_current : false
        }
    }
}
