import QtQuick
import QtQuick.Layouts
import Quorv

// One recorder card per row of its model.
Repeater {
    delegate: DeviceCard {
        required property var model
        device: model
        Layout.fillWidth: true
    }
}
