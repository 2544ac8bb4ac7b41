import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// One labelled field of a worker popup; its border turns the error colour while `error` is set.
Rectangle {
    id: row
    property string label
    property bool error: false
    property bool read_only: false
    readonly property alias edit: edit
    property alias text: edit.text
    signal edited(string text)

    implicitHeight: Math.max(30, caption.implicitHeight) + 4
    color: "transparent"
    radius: 4
    border.width: 1
    border.color: error ? SchemeColors.error : "transparent"

    RowLayout {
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
        TextField {
            id: edit
            readOnly: row.read_only
            placeholderText: row.read_only ? "" : row.label
            Layout.fillWidth: true
            Layout.minimumWidth: 160
            Layout.preferredHeight: 30
            Layout.maximumHeight: 30
            Layout.alignment: Qt.AlignTop
            onTextEdited: row.edited(text)
        }
    }
}
