import QtQuick
import QtQuick.Layouts
import Quorv

// One tile of the desktop keyboard reader per row of its model.
Repeater {
    delegate: KeyboardReaderStatus {
        required property var model
        reader: model
        Layout.fillWidth: true
    }
}
