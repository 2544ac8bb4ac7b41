import QtQuick
import Quorv

// The title strip of a popup: one line of title text over a 1-px rule.
Item {
    id: part
    property string title
    height: 30
    implicitWidth: caption.implicitWidth

    Text {
        id: caption
        width: part.width
        height: 29
        text: part.title
        font.pixelSize: 15
        font.weight: 600
        color: UiStyleMetrics.dark_scheme ? "#E8E8E8" : "#000000"
        Accessible.role: Accessible.StaticText
        Accessible.name: part.title
    }
    Rectangle {
        y: 29
        width: part.width
        height: 1
        color: UiStyleMetrics.dark_scheme ? "#292828" : "#7C7B71"
    }
}
