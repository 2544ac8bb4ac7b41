import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The choice of workers the events and reports views share: select-all, one check box per worker
// in a list that scrolls when it is taller than the window allows, Choose and Cancel. The ticks are
// this opening's own, started from the choice: Choose (or Return) hands them to
// confirm_worker_selection and closes; Cancel and Escape only close, so the choice stays as it was.
// They are kept by the workers' ids (UiReports.report_worker_ids, one per name), so they stay on
// their workers when the list is made anew. A title or select-all label wider than the rows widens
// the popup to show it whole.
CardPopup {
    id: popup
    readonly property int names_count: UiEvents.worker_names.length
    // The ids of the ticked workers (a list of ints).
    property var ticked_ids: []
    // One flag per name, 1 where its worker is ticked.
    readonly property var ticks: {
        const flags = []
        for (let index = 0; index < names_count; ++index) flags.push(ticked(index) ? 1 : 0)
        return flags
    }
    readonly property bool all_chosen: names_count > 0 && !ticks.includes(0)
    readonly property real list_height: Math.min(rows.implicitHeight + 4, window_height - 220)

    function id_at(index: int): int {
        const ids = UiReports.report_worker_ids
        return index < ids.length ? ids[index] : -1
    }
    function ticked(index: int): bool {
        const id = id_at(index)
        return id >= 0 && ticked_ids.includes(id)
    }
    function flip(index: int) {
        const id = id_at(index)
        if (id < 0) return
        ticked_ids = ticked(index) ? ticked_ids.filter((other) => other !== id) : ticked_ids.concat([id])
    }
    // The ids of the listed workers at the indexes that `take` accepts.
    function ids_where(take: var): var {
        const ids = []
        for (let index = 0; index < names_count; ++index)
            if (id_at(index) >= 0 && take(index)) ids.push(id_at(index))
        return ids
    }
    function tick_all(all: bool) { ticked_ids = ids_where(() => all) }
    Component.onCompleted: {
        const flags = UiEvents.selected_workers
        ticked_ids = ids_where((index) => flags[index] === 1)
    }

    width: Math.max(420, Math.max(title_width, select_all.implicitWidth) + 28)
    title: UiTexts.popup_multi_title
    has_cancel: true
    keeps_cancel: true
    accept_on_return: true
    onAccepted: {
        UiReports.confirm_worker_selection(ticks)
        close()
    }

    // Choose and Cancel start from their captions' widths (at least 70) and share the rest of the
    // row equally; a shortfall is taken equally from the wider ones, never below 70.
    function shared_widths(first: real, second: real): list<real> {
        const space = content_width - 10
        const a = Math.max(70, first)
        const b = Math.max(70, second)
        const surplus = space - a - b
        if (surplus >= 0) return [a + surplus / 2, b + surplus / 2]
        const shortfall = -surplus
        const from_first = Math.min(a - 70, Math.max(shortfall / 2, shortfall - (b - 70)))
        return [a - from_first, Math.max(70, b - (shortfall - from_first))]
    }
    readonly property list<real> button_widths: shared_widths(choose_button.caption_width, cancel_caption_width)
    cancel_width: button_widths[1]

    buttons: FlatButton {
        id: choose_button
        objectName: "confirm_button"
        text: UiTexts.btn_choose
        width: popup.button_widths[0]
        tab_stop: true
        onClicked: popup.accept()
    }

    PopupGap {}
    CheckBox {
        id: select_all
        objectName: "select_all"
        text: UiTexts.lbl_select_all
        checked: popup.all_chosen
        palette.windowText: SchemeColors.text
        Accessible.name: text
        Layout.fillWidth: true
        Layout.minimumHeight: 18
        Keys.onReturnPressed: toggle_all()
        Keys.onEnterPressed: toggle_all()
        onClicked: toggle_all()
        function toggle_all() {
            popup.tick_all(!popup.all_chosen)
            checked = Qt.binding(() => popup.all_chosen)
        }
    }
    Rectangle { color: SchemeColors.bar; Layout.fillWidth: true; Layout.preferredHeight: 1 }
    // A name wider than the list widens every row and brings the horizontal bar; each row, 2 px in
    // from the sides, toggles anywhere across its width. A bar shows while the rows need more room
    // in its direction; dragging the rows does not scroll them.
    ScrollView {
        id: list
        objectName: "worker_list"
        clip: true
        contentWidth: Math.max(popup.content_width, rows.implicitWidth + 4)
        contentHeight: rows.implicitHeight + 4
        Layout.fillWidth: true
        Layout.preferredHeight: popup.list_height
        Layout.minimumHeight: popup.list_height
        Layout.maximumHeight: popup.list_height
        ScrollBar.horizontal.policy: contentWidth > width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        ScrollBar.vertical.policy: contentHeight > height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        Component.onCompleted: (contentItem as Flickable).interactive = false
        Item {
            width: list.contentWidth
            height: list.contentHeight
            ColumnLayout {
                id: rows
                x: 2
                y: 2
                width: parent.width - 4
                spacing: 10
                Repeater {
                    model: UiEvents.worker_names
                    WorkerSelectRow { Layout.fillWidth: true }
                    onItemAdded: (index, item) => {
                        const row = item as WorkerSelectRow
                        row.chosen = Qt.binding(() => popup.ticked(index))
                        row.flipped.connect(() => popup.flip(index))
                    }
                }
            }
        }
    }
    Rectangle { color: SchemeColors.bar; Layout.fillWidth: true; Layout.preferredHeight: 1 }
}
