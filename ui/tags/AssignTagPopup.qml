import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// Gives the tag chosen on the tags page (UiTags.assign_tag_text) to a worker picked in the chooser.
// "Przypisz" and Return assign and close; without a worker the worker row is outlined and the popup
// stays; with "— dodaj nowego —" shown they open the add-worker popup. Escape only closes. A change
// the database refuses meanwhile, as the worker added from here, is told over it, to be tried again here.
CardPopup {
    id: popup
    readonly property alias worker_row: worker_row
    // The read of the tags list that showed the tag free when the popup was opened.
    property double list_read: 0
    holds_refusals: false

    title: UiTexts.popup_assign_tag_title
    has_cancel: true
    accept_on_return: true

    onAccepted: {
        if (!worker_row.pick_shown()) return
        worker_row.error = worker_row.selected_worker === ""
        if (worker_row.error) return
        UiTags.assign_tag(UiTags.assign_tag_text, worker_row.selected_worker_id, worker_row.selected_worker,
                          popup.list_read)
        close()
    }

    buttons: FlatButton {
        objectName: "confirm_button"
        tab_stop: true
        text: UiTexts.btn_assign_tag
        width: popup.half_width
        onClicked: popup.accept()
    }

    PopupGap {}
    LabeledRow {
        objectName: "tag_row"
        label: UiTexts.lbl_tag
        Layout.fillWidth: true
        TextField {
            objectName: "tag_field"
            Accessible.name: UiTexts.lbl_tag
            readOnly: true
            text: UiTags.assign_tag_text
            Layout.fillWidth: true
            Layout.minimumWidth: 160
            Layout.preferredHeight: 30
            Layout.maximumHeight: 30
            Layout.alignment: Qt.AlignTop
        }
    }
    WorkerChooserRow {
        id: worker_row
        objectName: "worker_row"
        chooser.focus: true  // the arrows choose at once
        onConfirmed: popup.accept()
        Layout.fillWidth: true
    }
    PopupGap {}
}
