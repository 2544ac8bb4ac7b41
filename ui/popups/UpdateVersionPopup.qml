import QtQuick
import QtQuick.Layouts
import Quorv

// The choice between the release and the development build, then the download. The pick is an
// index, so a change of language keeps it; with nothing picked the development build counts as
// chosen when it is offered, else the release build. Tab and Space reach the offered builds and the
// buttons; Escape and Return do nothing.
CardPopup {
    id: popup
    title: UiTexts.popup_app_update_progress_title
    escape_closes: false

    // -1 nothing picked, 0 release, 1 development
    property int picked_version: -1
    readonly property int selected_version: picked_version >= 0 ? picked_version
                                          : UiUpdate.dev_build_available ? 1
                                          : UiUpdate.release_available ? 0 : -1
    readonly property bool no_app_available: !UiUpdate.release_available && !UiUpdate.dev_build_available
    // A new request to open the choice empties the pick.
    property Connections pick_reset: Connections {
        target: UiUpdate
        function onVersion_open_tick_changed() { popup.picked_version = -1 }
    }

    PopupText {
        text: UiTexts.lbl_choose_version
        font.bold: true
        Layout.fillWidth: true
    }
    UpdateVersionList {
        visible: !popup.no_app_available
        selected: popup.selected_version
        onPicked: (index) => popup.picked_version = index
    }
    NoAppAvailableNote { visible: popup.no_app_available }
    Item { Layout.preferredHeight: 10 }

    buttons: [
        PopupTabButton {
            objectName: "update_button"
            width: popup.half_width
            text: UiTexts.btn_update_app
            enabled: !popup.no_app_available
            onClicked: {
                UiUpdate.use_dev_build = UiUpdate.dev_build_available && popup.selected_version === 1
                popup.close()
                UiUpdate.progress_open_tick = Ticks.raised(UiUpdate.progress_open_tick)
                UiUpdate.download_update()
            }
        },
        PopupTabButton {
            objectName: "version_cancel_button"
            width: popup.half_width
            text: UiTexts.btn_cancel
            onClicked: popup.close()
        }
    ]
}
