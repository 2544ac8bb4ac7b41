import QtQuick
import Quorv

// A recorder firmware update that finished, with the version the recorder now runs.
FirmwareResultPopup {
    fallback_title: UiTexts.popup_firmware_complete_title
    first_line: UiTexts.lbl_firmware_complete_msg
    second_line: UiTexts.lbl_firmware_installed_version + UiFirmware.installed_version
    line_color: SchemeColors.success
}
