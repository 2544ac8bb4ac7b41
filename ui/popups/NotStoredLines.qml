import QtQuick
import QtQuick.Layouts
import Quorv

// Changes the database did not store, one a line: the change in bold, the reason it was not stored
// under it in the error colour. A line is named `prefix` and its index.
ColumnLayout {
    id: lines
    required property var changes  // the changes, strings
    required property var reasons  // the reason for each change at the same place
    property string prefix: "not_stored_"

    spacing: 10
    Layout.fillWidth: true
    Repeater {
        model: lines.changes.map((change, i) => ({ change: change, reason: lines.reasons[i] ?? "",
                                                   name: lines.prefix + i }))
        delegate: ColumnLayout {
            id: told
            required property var modelData
            objectName: told.modelData.name
            spacing: 2
            Layout.fillWidth: true
            PopupMessage {
                objectName: "not_stored_change"
                text: told.modelData.change
                font.bold: true
            }
            PopupMessage {
                objectName: "not_stored_reason"
                text: told.modelData.reason
                color: SchemeColors.error
            }
        }
    }
}
