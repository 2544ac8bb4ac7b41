import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The rounded filter bar at the foot of a view: "Filtruj:" and a line edit that reports every
// change the user makes as edited(text). It sits last in the page's column.
Rectangle {
    id: panel
    readonly property alias field: filter_field
    property alias text: filter_field.text
    signal edited(string text)

    Layout.topMargin: 5
    Layout.bottomMargin: 15
    Layout.rightMargin: 10
    Layout.fillWidth: true
    Layout.preferredHeight: filter_row.implicitHeight + 14
    radius: 8
    color: SchemeColors.bar

    RowLayout {
        id: filter_row
        x: 7
        y: 7
        width: panel.width - 14
        spacing: 10
        Text {
            text: UiTexts.lbl_filter
            color: SchemeColors.text
            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
        }
        TextField {
            id: filter_field
            objectName: "filter_field"
            Layout.fillWidth: true
            Layout.minimumWidth: 160
            Layout.minimumHeight: 32
            placeholderText: UiTexts.placeholder_filter
            Accessible.name: UiTexts.lbl_filter
            onTextEdited: panel.edited(text)
        }
    }
}
