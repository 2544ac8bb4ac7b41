import QtQuick
import Quorv

// Opens the alias popup for the recorder.
CardButton {
    required property var card

    objectName: "change_alias_button"
    text: UiTexts.btn_change_alias
    enabled: card.connected
    onClicked: {
        UiDevices.alias_device_key = card.mac
        UiDevices.alias_initial_text = card.alias
        UiDevices.alias_device_text = card.device_text
        UiDevices.alias_open_tick = Ticks.raised(UiDevices.alias_open_tick)
    }
}
