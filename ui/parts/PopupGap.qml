import QtQuick
import QtQuick.Layouts

// A fixed gap between the rows of a popup.
Item {
    property real size: 10
    Layout.preferredHeight: size
    Layout.minimumHeight: size
    Layout.maximumHeight: size
    implicitHeight: size
}
