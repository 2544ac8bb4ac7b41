import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The choice of workers the events and reports views share: select-all, one check box per worker
// in a list that scrolls when it is taller than the window allows, Choose and Cancel. Choose (or
// Return) hands the choice to confirm_worker_selection and closes; Cancel and Escape only close.
CardPopup {
    id: popup
    readonly property int names_count: UiEvents.worker_names.length
    readonly property bool all_chosen: names_count > 0 && UiEvents.selected_workers_count === names_count
    readonly property real list_height: Math.min(rows.implicitHeight, window_height - 220)

    title: UiTexts.popup_multi_title
    has_cancel: true
    accept_on_return: true
    onAccepted: {
        UiReports.confirm_worker_selection(UiEvents.selected_workers)
        close()
    }

    buttons: FlatButton {
        objectName: "confirm_button"
        text: UiTexts.btn_choose
        width: popup.half_width
        onClicked: popup.accept()
    }

    PopupGap {}
    CheckBox {
        id: select_all
        objectName: "select_all"
        text: UiTexts.lbl_select_all
        checked: popup.all_chosen
        palette.windowText: SchemeColors.text
        Layout.minimumHeight: 18
        Keys.onReturnPressed: toggle_all()
        Keys.onEnterPressed: toggle_all()
        onClicked: toggle_all()
        function toggle_all() {
            UiReports.apply_worker_selection(UiEvents.selected_workers_count !== popup.names_count)
            checked = Qt.binding(() => popup.all_chosen)
        }
    }
    Rectangle { color: SchemeColors.bar; Layout.fillWidth: true; Layout.preferredHeight: 1 }
    ScrollView {
        id: list
        objectName: "worker_list"
        clip: true
        contentWidth: availableWidth
        Layout.fillWidth: true
        Layout.preferredHeight: popup.list_height
        Layout.minimumHeight: popup.list_height
        Layout.maximumHeight: popup.list_height
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        Column {
            id: rows
            x: 2
            width: popup.content_width - 4
            spacing: 10
            padding: 2
            Repeater {
                model: UiEvents.worker_names
                WorkerSelectRow {}
            }
        }
    }
    Rectangle { color: SchemeColors.bar; Layout.fillWidth: true; Layout.preferredHeight: 1 }
}
