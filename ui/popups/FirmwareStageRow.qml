import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// One stage of a firmware update: its label at the left, a 180 x 20 bar at the right edge filled
// by percent / 100 (held within 0 and 1).
Item {
    id: row

    property string label
    property int percent
    // The bar's value as given, not held within 0 and 1.
    readonly property real fraction: percent / 100

    Layout.fillWidth: true
    implicitWidth: caption.implicitWidth + 196
    implicitHeight: Math.max(20, caption.implicitHeight)

    Text {
        id: caption
        objectName: "stage_label"
        height: row.height
        text: row.label
        color: SchemeColors.text
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    ProgressBar {
        objectName: "stage_bar"
        x: row.width - 180
        width: 180
        height: 20
        from: 0
        to: 1
        value: row.fraction
        Accessible.name: String(row.fraction)
    }
}
