import QtQuick
import QtQuick.Layouts
import Quorv

// A settings section's bold title; the section leaves it out while its title is empty. It takes a
// share of the tab's spare height, up to 50 px.
Text {
    font.pixelSize: 14
    font.weight: 700
    color: SchemeColors.text
    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.minimumHeight: implicitHeight
    Layout.preferredHeight: implicitHeight
    Layout.maximumHeight: 50
    visible: text !== ""
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
