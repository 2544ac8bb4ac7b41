import QtQuick
import Quorv

// The title strip of the WiFi popups: "Rejestrator " and the recorder's text, or `fallback` while
// no recorder text is set.
PopupTitle {
    property string fallback
    title: UiDevices.wifi_device_text !== "" ? UiTexts.lbl_device_prefix + UiDevices.wifi_device_text : fallback
}
