import QtQuick
import Quorv

// One cell of a table row: its text clipped to the cell, 12 px in from each side, centred vertically.
Item {
    id: cell
    property string text
    // What screen readers say: the text as it sounds.
    property string spoken_text: text
    property bool selected: false
    property int weight: 400
    property bool italic: false

    clip: true

    Text {
        x: 12
        width: cell.width - 24
        y: (cell.height - height) / 2
        text: cell.text
        font.weight: cell.weight
        font.italic: cell.italic
        elide: Text.ElideRight
        color: cell.selected ? UiStyle.accent_foreground : SchemeColors.text
        Accessible.role: Accessible.StaticText
        Accessible.name: cell.spoken_text
    }
}
