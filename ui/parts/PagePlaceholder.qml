import QtQuick
import Quorv

// Stands for a view that is not built yet: shows its caption.
Item {
    id: page

    property string caption

    Text {
        anchors.centerIn: parent
        text: page.caption
        color: UiStyleMetrics.dark_color_scheme ? "#9E9E9E" : "#000000"
        font.pixelSize: 20
    }
}
