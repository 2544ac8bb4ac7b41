import QtQuick
import QtQuick.Layouts
import Quorv

// The shared form of the add, edit and delete worker popups: title, optional warning, four fields
// and the confirming and Cancel buttons. Return confirms; Escape only closes.
CardPopup {
    id: popup
    property string warning_text
    property bool read_only: false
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

    // The worker the edit and delete popups are opened for (its row id and four texts, as listed),
    // given once when the popup is made: a later change of the table's selection or rows changes
    // nothing here. The add popup has none.
    property var worker: null
    // The four texts the fields start with: the worker's, or those the user's own edit of him on its
    // way gives him.
    property var texts: worker
    Component.onCompleted: {
        if (!texts) return
        first_name = texts.first_name
        last_name = texts.last_name
        position = texts.position
        department = texts.department
    }

    has_cancel: true
    accept_on_return: true

    // Both names must be more than blanks (they are saved as typed); the flags show as outlines
    // until the next attempt.
    function names_filled(): bool {
        first_name_error = first_name.trim() === ""
        last_name_error = last_name.trim() === ""
        return !first_name_error && !last_name_error
    }
    // Whether the fields hold the four texts of `w`.
    function holds(w: var): bool {
        return !!w && first_name === w.first_name && last_name === w.last_name && position === w.position
                && department === w.department
    }
    // A listed worker other than the one opened for has the four texts: both names outlined. The
    // worker's own texts, as listed or as the fields started, are his.
    function taken_by_another(): bool {
        if (holds(worker) || holds(texts)) return false
        if (!UiWorkers.worker_exists(first_name, last_name, position, department)) return false
        first_name_error = true
        last_name_error = true
        return true
    }
    function name_edited(row: WorkerFieldRow, text: string) { row.text = UiWorkers.check_worker_form(text) }

    buttons: FlatButton {
        id: confirm_button
        objectName: "confirm_button"
        tab_stop: true
        width: popup.half_width
        onClicked: popup.accept()
    }

    Item { Layout.preferredHeight: 10 }
    Text {
        objectName: "warning_text"
        visible: popup.warning_text !== ""
        text: popup.warning_text
        font.bold: true
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: SchemeColors.text
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    WorkerFieldRow {
        id: first_name_row
        objectName: "first_name_row"
        edit.focus: !popup.read_only  // typing starts here at once; read-only, the form keeps the keys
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
}
