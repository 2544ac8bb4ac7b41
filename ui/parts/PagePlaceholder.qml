import QtQuick
import Quorv

// Stands for a view that is not built yet: shows its caption.
PageView {
    id: page

    property string caption

    Text {
        anchors.centerIn: parent
        text: page.caption
        color: SchemeColors.neutral
        font.pixelSize: 20
    }
}
