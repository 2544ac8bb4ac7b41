import QtQuick
import Quorv

// The look of a popup card: a body of radius 8 in the card colour over a drop shadow 4 px down.
// Children go into the body, which clips them.
Item {
    default property alias content: body.data

    Rectangle {
        x: -2
        y: 2
        width: parent.width + 4
        height: parent.height + 6
        radius: 10
        color: SchemeColors.shadow_rim
    }
    Rectangle {
        y: 4
        width: parent.width
        height: parent.height
        radius: 8
        color: SchemeColors.shadow
    }
    Rectangle {
        id: body
        objectName: "card_body"
        anchors.fill: parent
        radius: 8
        clip: true
        color: SchemeColors.card
    }
}
