import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The shared form of the add, edit and delete worker popups: title, optional warning, four fields
// and the confirm and Cancel buttons, centred over the main window and closed only by its own
// actions. Escape closes it; Return confirms.
Popup {
    id: popup
    required property Item page
    required property string kind  // the page's popup slot
    property string title_text
    property string warning_text
    property bool read_only: false
    property bool confirm_on_delete_key: false
    readonly property bool show_cancel: UiTexts.btn_cancel !== ""
    readonly property alias confirm_button: confirm_button
    readonly property alias first_name_row: first_name_row
    readonly property alias last_name_row: last_name_row
    readonly property alias position_row: position_row
    readonly property alias department_row: department_row
    property alias first_name: first_name_row.text
    property alias last_name: last_name_row.text
    property alias position: position_row.text
    property alias department: department_row.text
    property bool first_name_error: false
    property bool last_name_error: false
    signal confirm_action()

    // The selected row of the workers table, read again whenever the rows change.
    property int rows_revision: 0
    readonly property var selected_row: {
        rows_revision
        return UiWorkers.visible_workers.get(UiWorkers.selected_worker_index)
    }
    Connections {
        target: UiWorkers.visible_workers
        function onModelReset() { ++popup.rows_revision }
        function onDataChanged() { ++popup.rows_revision }
    }

    width: 420
    height: Math.min(form.implicitHeight, page.window_height - 40)
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    Overlay.modal: Item {}
    // Centred in the main window when it opens.
    Component.onCompleted: {
        const origin = page.page_origin()
        x = page.window_width * 0.5 - width * 0.5 - origin.x
        y = page.window_height * 0.5 - height * 0.5 - origin.y
    }
    onClosed: destroy()

    function user_init() { form.forceActiveFocus() }
    function close_popup() {
        const shown = page.take_popup_slot(kind)
        if (shown) shown.close()
    }
    // Both names must be filled; the flags show as outlines until the next attempt.
    function names_filled() {
        first_name_error = first_name === ""
        last_name_error = last_name === ""
        return !first_name_error && !last_name_error
    }
    function name_edited(row, text) { row.text = UiWorkers.check_worker_form(text) }

    background: Item {
        Rectangle {  // the drop shadow, 4 px down
            x: -2; y: 2; width: parent.width + 4; height: parent.height + 6
            radius: 10
            color: "#22000000"
        }
        Rectangle {
            y: 4; width: parent.width; height: parent.height
            radius: 8
            color: "#55000000"
        }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: UiStyleMetrics.dark_scheme ? "#252525" : "#F0ECD9"
        }
    }

    contentItem: ScrollView {
        id: scroll_view
        clip: true
        contentWidth: popup.width
        contentHeight: form.implicitHeight
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        FocusScope {
            id: form
            width: popup.width
            implicitHeight: column.implicitHeight + 28
            height: implicitHeight
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Escape) popup.close_popup()
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) popup.confirm_action()
                else if (event.key === Qt.Key_Delete && popup.confirm_on_delete_key) popup.confirm_action()
                else { event.accepted = false; return }
                event.accepted = true
            }

            ColumnLayout {
                id: column
                x: 14
                y: 14
                width: popup.width - 28
                spacing: 10

                PopupPart {
                    title: popup.title_text
                    Layout.fillWidth: true
                    Layout.preferredHeight: 30
                }
                Item { Layout.preferredHeight: 10 }
                Text {
                    visible: popup.warning_text !== ""
                    text: popup.warning_text
                    font.bold: true
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    color: UiStyleMetrics.dark_scheme ? "#E8E8E8" : "#000000"
                    Layout.fillWidth: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                WorkerFieldRow {
                    id: first_name_row
                    objectName: "first_name_row"
                    label: UiTexts.lbl_first_name
                    error: popup.first_name_error
                    read_only: popup.read_only
                    Layout.fillWidth: true
                    onEdited: (text) => popup.name_edited(first_name_row, text)
                }
                WorkerFieldRow {
                    id: last_name_row
                    objectName: "last_name_row"
                    label: UiTexts.lbl_last_name
                    error: popup.last_name_error
                    read_only: popup.read_only
                    Layout.fillWidth: true
                    onEdited: (text) => popup.name_edited(last_name_row, text)
                }
                WorkerFieldRow {
                    id: position_row
                    objectName: "position_row"
                    label: UiTexts.col_worker_position
                    read_only: popup.read_only
                    Layout.fillWidth: true
                    onEdited: (text) => position_row.text = text
                }
                WorkerFieldRow {
                    id: department_row
                    objectName: "department_row"
                    label: UiTexts.col_worker_dept
                    read_only: popup.read_only
                    Layout.fillWidth: true
                    onEdited: (text) => department_row.text = text
                }
                Item { Layout.preferredHeight: 10 }
                RowLayout {
                    spacing: 10
                    Layout.fillWidth: true
                    PopupButton {
                        id: confirm_button
                        objectName: "confirm_button"
                        Layout.preferredWidth: (popup.width - 38) / 2
                        Layout.preferredHeight: 30
                        Layout.alignment: popup.show_cancel ? Qt.AlignLeft : Qt.AlignHCenter
                        onClicked: popup.confirm_action()
                    }
                    Loader {
                        active: popup.show_cancel
                        visible: active
                        Layout.preferredWidth: (popup.width - 38) / 2
                        Layout.preferredHeight: 30
                        sourceComponent: PopupCancelButton {
                            onClicked: popup.close_popup()
                        }
                    }
                }
            }
        }
    }
}
