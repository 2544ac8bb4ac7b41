import QtQuick
import QtQuick.Layouts
import Quorv

// One row of the event forms: a 100-px caption, 10 px, then the row's field (the items declared in
// the row), `field_width` wide and 30 px high.
RowLayout {
    id: row
    property string label
    property real field_width: 282

    spacing: 10
    Layout.fillWidth: true
    Layout.preferredHeight: 30

    Text {
        text: row.label
        color: SchemeColors.text
        verticalAlignment: Text.AlignVCenter
        Layout.preferredWidth: 100
        Layout.maximumWidth: 100
        Layout.fillHeight: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
