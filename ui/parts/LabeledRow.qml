import QtQuick
import QtQuick.Layouts
import Quorv

// A popup's labelled row: a caption at least 110 px wide, then the field given as content (30 px
// high, taking the rest), 2 px in from a frame whose border turns the error colour while `error` is set.
//
//   LabeledRow { label: UiTexts.lbl_tag; TextField { Layout.fillWidth: true; ... } }
Rectangle {
    id: row
    property string label
    property bool error: false
    default property alias field: layout.data

    implicitHeight: Math.max(30, caption.implicitHeight) + 4
    color: "transparent"
    radius: 4
    border.width: 1
    border.color: error ? SchemeColors.error : "transparent"

    RowLayout {
        id: layout
        x: 2
        y: 2
        width: row.width - 4
        height: row.height - 4
        spacing: 10
        Text {
            id: caption
            text: row.label
            color: SchemeColors.text
            verticalAlignment: Text.AlignVCenter
            Layout.minimumWidth: 110
            Layout.fillHeight: true
            Accessible.role: Accessible.StaticText
            Accessible.name: row.label
        }
    }
}
