import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// One labelled field of a worker popup; its border turns the error colour while `error` is set.
LabeledRow {
    id: row
    property bool read_only: false
    readonly property alias edit: edit
    property alias text: edit.text
    signal edited(string text)

    TextField {
        id: edit
        readOnly: row.read_only
        Accessible.name: row.label
        placeholderText: row.read_only ? "" : row.label
        Layout.fillWidth: true
        Layout.minimumWidth: 160
        Layout.preferredHeight: 30
        Layout.maximumHeight: 30
        Layout.alignment: Qt.AlignTop
        onTextEdited: row.edited(text)
    }
}
