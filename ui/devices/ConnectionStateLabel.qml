import QtQuick
import Quorv

// Whether the recorder is attached by USB, reachable over the network or not connected.
Text {
    required property var card
    objectName: "connection_state"
    text: card.usb_link ? UiTexts.lbl_connected_usb
        : card.device && card.device.wifi_reachable ? UiTexts.lbl_connected_wifi
        : UiTexts.lbl_not_connected
    color: card.connected ? SchemeColors.success : SchemeColors.error
    font.pixelSize: 16
    font.bold: true
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
