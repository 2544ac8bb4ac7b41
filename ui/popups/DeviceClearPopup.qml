import QtQuick
import Quorv

// The result of erasing a recorder's event memory. It has no key handling.
CardPopup {
    id: popup
    readonly property bool status_ok: MainWindow.device_clear_code === "OK_ERASE_FLASH"

    title: UiDevices.action_device_text !== "" ? UiTexts.lbl_device_prefix + UiDevices.action_device_text
                                               : "Czyszczenie danych rejestratora"
    escape_closes: false
    buttons: PopupCloseButton {
        onClicked: popup.close()
    }

    PopupMessage {
        objectName: "result_line"
        text: popup.status_ok ? "Czyszczenie FLASH powiodło się" : "Czyszczenie FLASH nie powiodło się"
        color: popup.status_ok ? SchemeColors.success : SchemeColors.error
        font.bold: true
    }
    PopupGap {}
}
