import QtQuick
import QtQuick.Controls
import Quorv

// One worker of the worker choice: a check box with the name, ticked while its flag is 1. A toggle
// flips the flag in the shared choice, counts the chosen workers again and saves the filters.
CheckBox {
    id: row
    required property int index
    required property string modelData
    readonly property bool has_flag: index < UiEvents.selected_workers.length
    readonly property bool chosen: has_flag && UiEvents.selected_workers[index] === 1

    text: modelData
    checked: chosen
    palette.windowText: SchemeColors.text
    Accessible.name: text
    Keys.onReturnPressed: toggle_flag()
    Keys.onEnterPressed: toggle_flag()
    onClicked: toggle_flag()

    function toggle_flag() {
        if (has_flag) {
            const flags = UiEvents.selected_workers
            flags[index] = flags[index] === 1 ? 0 : 1
            UiEvents.selected_workers = flags
            UiEvents.selected_workers_count = flags.filter((flag) => flag === 1).length
            UiReports.save_filters()
        }
        checked = Qt.binding(() => row.chosen)
    }
}
