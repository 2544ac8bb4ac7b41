import QtQuick
import QtQuick.Layouts
import Quorv

// The version choice's note while no build is offered.
PopupText {
    text: UiTexts.lbl_no_app_available
    color: SchemeColors.neutral
    horizontalAlignment: Text.AlignHCenter
    Layout.fillWidth: true
}
