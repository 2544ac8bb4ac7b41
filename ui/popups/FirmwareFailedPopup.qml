import QtQuick
import Quorv

// A recorder firmware update that failed; the cause is not shown.
FirmwareResultPopup {
    fallback_title: UiTexts.popup_firmware_failed_title
    first_line: UiTexts.lbl_firmware_failed_msg
    second_line: UiTexts.lbl_firmware_failed_msg2
    line_color: SchemeColors.error
}
