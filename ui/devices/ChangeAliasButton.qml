import QtQuick
import QtQuick.Layouts
import Quorv

// Opens the alias popup for the recorder.
FlatButton {
    required property var card

    objectName: "change_alias_button"
    text: UiTexts.btn_change_alias
    Layout.preferredWidth: implicitWidth + 24
    enabled: card.connected
    onClicked: {
        UiDevices.alias_device_key = card.mac
        UiDevices.alias_initial_text = card.alias
        UiDevices.alias_device_text = card.device_text
        UiDevices.alias_open_tick = Ticks.raised(UiDevices.alias_open_tick)
    }
}
