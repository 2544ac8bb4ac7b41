import QtQuick
import QtQuick.Layouts
import Quorv

// Closing the window while a newer version waits: install it (the release build, applied once
// downloaded) or close without installing. Tab and Space reach the buttons; Escape and Return do
// nothing.
CardPopup {
    id: popup
    title: UiTexts.popup_close_update_title
    escape_closes: false

    Item { Layout.preferredHeight: 10 }
    PopupText {
        objectName: "update_text"
        text: UiTexts.lbl_close_update_available + UiUpdate.latest_version + ")"
        font.bold: true
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }
    PopupText {
        text: UiTexts.lbl_close_update_question
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }
    Item { Layout.preferredHeight: 10 }

    buttons: [
        PopupTabButton {
            objectName: "install_button"
            width: popup.half_width
            text: UiTexts.btn_install
            onClicked: {
                UiUpdate.use_dev_build = false
                UiUpdate.close_pending = true
                popup.close()
                UiUpdate.progress_open_tick = Ticks.raised(UiUpdate.progress_open_tick)
                UiUpdate.download_update()
            }
        },
        PopupTabButton {
            objectName: "close_without_install_button"
            width: popup.half_width
            text: UiTexts.btn_close_without_install
            onClicked: {
                popup.close()
                MainWindow.close_without_update()
            }
        }
    ]
}
