import QtQuick
import Quorv

// Placeholder: shows what the popup is given and closes.
CardPopup {
    id: popup
    title: UiFirmware.firmware_device
    PopupText { text: UiFirmware.firmware_percent + " %" }
    PopupText { text: UiFirmware.write_percent + " %" }
    PopupText { text: UiFirmware.restart_percent + " %" }
}
