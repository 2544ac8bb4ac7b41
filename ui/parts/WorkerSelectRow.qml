import QtQuick
import QtQuick.Controls
import Quorv

// One worker of the worker choice: a check box with the name, ticked while `chosen`. A toggle
// raises flipped(); the popup keeps the ticks.
CheckBox {
    id: row
    required property int index
    required property string modelData
    property bool chosen: false

    signal flipped()

    text: modelData
    checked: chosen
    palette.windowText: SchemeColors.text
    Accessible.name: text
    Keys.onReturnPressed: toggle_flag()
    Keys.onEnterPressed: toggle_flag()
    onClicked: toggle_flag()

    function toggle_flag() {
        flipped()
        checked = Qt.binding(() => row.chosen)
    }
}
