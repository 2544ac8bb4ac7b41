import QtQuick
import Quorv

PagePlaceholder {
    id: page
    caption: UiTexts.nav_devices

    PopupSlots {
        id: popups
        owner: page
        window_width: page.window_width
        window_height: page.window_height
    }
    Component { id: force_firmware_popup; ForceFirmwarePopup {} }
    ChangeWatch {
        value: UiDevices.force_firmware_tick
        onReact: popups.open("force_firmware", force_firmware_popup)
    }
}
