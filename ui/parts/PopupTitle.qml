import QtQuick
import Quorv

// The title strip of a popup: one line of title text over a 1 px rule; a title wider than the
// strip ends in "…" (screen readers get it whole).
Item {
    id: part

    property string title

    height: 30
    implicitWidth: caption.implicitWidth
    implicitHeight: 30

    Text {
        id: caption
        objectName: "title"
        x: 0
        y: 0
        width: part.width
        height: 29
        text: part.title
        color: SchemeColors.text
        font.pixelSize: 15
        font.weight: 600
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: part.title
    }

    Rectangle {
        objectName: "rule"
        x: 0
        y: 29
        width: part.width
        height: 1
        color: SchemeColors.bar
    }
}
