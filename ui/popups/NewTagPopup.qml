import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// A tag read outside a download (UiReadState.new_tag_token, by the recorder new_tag_device): add it,
// alone or assigned at once to a worker chosen or added here. "Dodaj" and Return add it when it is
// 10 characters long (else the tag row is outlined) and, with the box checked, a worker is chosen
// (else the worker row is outlined; with "— dodaj nowego —" shown they open the add-worker popup).
// Adding and cancelling (the button or Escape) raise UiReadState.new_tag_done once; a popup
// closed by another question raises nothing. The next reading's question waits for this one; a
// change the database refuses meanwhile, as the worker added from here, is told over it.
CardPopup {
    id: popup
    property string tag_text: UiReadState.new_tag_token
    property bool tag_error: false
    readonly property alias assign_box: assign_box
    readonly property alias worker_row: worker_row

    title: UiReadState.new_tag_device !== "" ? UiTexts.lbl_device_prefix + UiReadState.new_tag_device
                                             : UiTexts.popup_new_rfid_title
    has_cancel: true
    accept_on_return: true
    escape_cancels: true

    // Grapheme clusters: every code point but a combining mark, a variation selector or a joiner
    // starts one.
    function grapheme_count(text: string): int {
        let count = 0
        for (const c of text) {
            const p = c.codePointAt(0)
            const joins = (p >= 0x0300 && p <= 0x036F) || (p >= 0x1AB0 && p <= 0x1AFF) || (p >= 0x1DC0 && p <= 0x1DFF)
                          || (p >= 0x20D0 && p <= 0x20FF) || (p >= 0xFE00 && p <= 0xFE0F)
                          || (p >= 0xFE20 && p <= 0xFE2F) || p === 0x200D
            if (!joins) ++count
        }
        return count
    }

    onAccepted: {
        if (assign_box.checked && !worker_row.pick_shown()) return
        tag_error = grapheme_count(tag_text) !== 10
        if (tag_error) return
        worker_row.error = assign_box.checked && worker_row.selected_worker === ""
        if (worker_row.error) return
        UiTags.new_tag_action(tag_text, assign_box.checked ? worker_row.selected_worker_id : -1,
                              assign_box.checked ? worker_row.selected_worker : "")
        UiReadState.new_tag_done()
        close()
    }
    onCancelled: UiReadState.new_tag_done()

    buttons: FlatButton {
        objectName: "confirm_button"
        tab_stop: true
        text: UiTexts.btn_add_tag
        width: popup.half_width
        onClicked: popup.accept()
    }

    PopupGap {}
    PopupMessage {
        objectName: "message"
        text: UiTexts.lbl_new_tag_detected + " " + UiTexts.lbl_new_tag_what_to_do
        font.weight: 700
    }
    LabeledRow {
        objectName: "tag_row"
        label: UiTexts.lbl_tag
        error: popup.tag_error
        Layout.fillWidth: true
        TextField {
            objectName: "tag_field"
            Accessible.name: UiTexts.lbl_tag
            readOnly: true
            text: popup.tag_text
            placeholderText: UiTexts.placeholder_tag
            Layout.fillWidth: true
            Layout.minimumWidth: 160
            Layout.preferredHeight: 30
            Layout.maximumHeight: 30
            Layout.alignment: Qt.AlignTop
            // Only the accessibility set-value action can change a read-only field.
            onTextEdited: popup.tag_text = text.toUpperCase()
        }
    }
    CheckBox {
        id: assign_box
        objectName: "assign_box"
        text: UiTexts.lbl_assign_to_worker
        Accessible.name: text
        Layout.minimumHeight: 18
        onCheckedChanged: if (!checked) worker_row.error = false
        // Unticked by the user: a worker added later no longer ticks it again.
        onToggled: if (!checked) worker_row.awaiting_new_worker = false
    }
    WorkerChooserRow {
        id: worker_row
        objectName: "worker_row"
        enabled: assign_box.checked
        Layout.fillWidth: true
        onNew_worker_taken: assign_box.checked = true
        onConfirmed: popup.accept()
    }
    PopupGap {}
}
