import QtQuick
import Quorv

// Placeholder: the WiFi configuration of the recorder; closing it ends the panel.
CardPopup {
    id: popup
    title: UiDevices.wifi_device_text
    escape_closes: false
    function cancel() {
        UiDevices.wifi_panel_open = false
        UiDevices.wifi_panel_action(false)
        close()
    }
    buttons: PopupCloseButton {
        onClicked: popup.cancel()
    }
}
