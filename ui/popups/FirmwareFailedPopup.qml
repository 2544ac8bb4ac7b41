import QtQuick
import Quorv

// A recorder firmware update that failed. Of the cause it tells only whether the update server
// failed; otherwise the connection to the recorder is named.
FirmwareResultPopup {
    fallback_title: UiTexts.popup_firmware_failed_title
    first_line: UiTexts.lbl_firmware_failed_msg
    second_line: UiFirmware.firmware_failed_at_server ? UiTexts.lbl_firmware_server_failed_msg
                                                      : UiTexts.lbl_firmware_failed_msg2
    line_color: SchemeColors.error
}
