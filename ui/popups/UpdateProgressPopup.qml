import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The running application download: old and new version, the progress bar and the cancel button
// (enabled while the download runs). It closes only by its button or by the shell, which replaces
// it by the result popup; Tab and Space reach the button, Escape and Return do nothing.
CardPopup {
    id: popup
    title: UiTexts.popup_app_update_progress_title
    escape_closes: false

    Item { Layout.preferredHeight: 10 }
    Row {
        id: version_row
        Layout.alignment: Qt.AlignHCenter
        PopupText { text: UiTexts.lbl_app_update_prefix + " "; font.bold: true }
        PopupText { objectName: "old_version"; text: UiUpdate.app_version; font.bold: true; color: SchemeColors.error }
        PopupText { text: " -> "; font.bold: true }
        PopupText {
            objectName: "new_version"
            text: UiUpdate.latest_version
            font.bold: true
            color: SchemeColors.success
        }
    }
    RowLayout {
        id: stage_row
        spacing: 8
        Layout.fillWidth: true
        PopupText {
            text: UiTexts.lbl_firmware_stage_download
            verticalAlignment: Text.AlignVCenter
            Layout.fillHeight: true
        }
        Item { Layout.fillWidth: true }
        ProgressBar {
            objectName: "download_bar"
            from: 0
            to: 1
            value: Math.max(0, Math.min(1, UiUpdate.download_percent / 100))
            Layout.preferredWidth: 180
            Layout.preferredHeight: 20
            Layout.alignment: Qt.AlignTop
        }
    }
    // Takes the height left over, so the popup is 200 high and the button sits at its bottom.
    Item { Layout.preferredHeight: Math.max(0, 52 - version_row.height - stage_row.implicitHeight) }

    buttons: PopupTabButton {
        objectName: "cancel_button"
        width: 160
        text: UiTexts.btn_cancel
        enabled: UiUpdate.downloading
        onClicked: {
            UiUpdate.cancel_download()
            popup.close()
        }
    }
}
