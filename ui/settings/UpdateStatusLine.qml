import QtQuick
import Quorv

// The verdict of the last update check beside the running version: in the error colour while a
// newer version is offered, in the success colour otherwise.
Text {
    text: UiUpdate.update_available ? UiTexts.lbl_update_status_available : UiTexts.lbl_update_status_current
    color: UiUpdate.update_available ? SchemeColors.error : SchemeColors.success
    font.weight: 700
    verticalAlignment: Text.AlignVCenter
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
