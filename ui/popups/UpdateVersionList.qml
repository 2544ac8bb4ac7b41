import QtQuick
import QtQuick.Layouts
import Quorv

// The two builds of the version choice. `selected` is the chosen index (0 release,
// 1 development, -1 none); a click on an offered build raises picked(index).
ColumnLayout {
    id: version_list
    property int selected: -1
    signal picked(int index)

    spacing: 4
    Layout.fillWidth: true

    UpdateVersionOption {
        objectName: "release_option"
        caption: UiTexts.opt_version_release
        offered: UiUpdate.release_available
        marked: version_list.selected === 0
        onClicked: version_list.picked(0)
    }
    UpdateVersionOption {
        objectName: "dev_option"
        caption: UiTexts.opt_version_dev
        offered: UiUpdate.dev_build_available
        marked: version_list.selected === 1
        onClicked: version_list.picked(1)
    }
}
