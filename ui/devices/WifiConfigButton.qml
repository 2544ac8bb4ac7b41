import QtQuick
import Quorv

// Opens the WiFi configuration of the recorder, or says its firmware is too old for it.
CardButton {
    id: button
    required property var card
    readonly property var row: card.device
    // The build shown after "1.0."; without one, the stored number as the USB link shows it.
    readonly property int firmware_build: {
        const shown = row ? /^1\.0\.(\d+)$/.exec(row.firmware_text) : null
        if (shown) return parseInt(shown[1])
        const number = row ? row.firmware_number : 0
        return number <= 4 ? number + 1 : number
    }

    objectName: "wifi_config_button"
    text: UiTexts.btn_wifi_config
    enabled: !!row && ((row.usb_attached && row.connection !== 1) || row.wifi_reachable)
    onClicked: {
        if (firmware_build < 5) {
            UiDevices.wifi_device_text = card.device_text
            UiDevices.wifi_needs_firmware()
            return
        }
        UiDevices.wifi_device_key = card.mac
        UiDevices.wifi_device_text = card.device_text
        UiDevices.open_wifi_config(card.mac)
        UiDevices.wifi_networks = [UiTexts.wifi_scanning_networks]
        UiDevices.scan_wifi_networks(card.mac)
        UiDevices.wifi_open_tick = Ticks.raised(UiDevices.wifi_open_tick)
    }
}
