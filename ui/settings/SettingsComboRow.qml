import QtQuick
import QtQuick.Layouts
import Quorv

// A settings row of the system tab: its 240 px caption, then a combo box 10 px after it that takes
// the rest of the row (never less than 160 px or its own width). The row is at least 32 px high,
// taller for a caption that wraps; a pick hands the combo box's index to `picked`.
SettingsCaptionRow {
    id: row

    property alias entries: choice.model
    property int current_index: 0
    property alias shown_text: choice.displayText
    property alias combo_name: choice.objectName
    property real combo_preferred_width: 200
    signal picked(int index)

    Layout.fillWidth: true
    Layout.minimumHeight: 32

    SettingsCombo {
        id: choice
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: row.combo_preferred_width
        Layout.minimumWidth: Math.max(160, implicitWidth)
        Layout.minimumHeight: Math.max(32, implicitHeight)
        shown_index: row.current_index
        caption: row.caption
        onPicked: (index) => row.picked(choice.currentIndex)
    }
}
