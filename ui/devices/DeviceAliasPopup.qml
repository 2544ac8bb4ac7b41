import QtQuick
import QtQuick.Layouts
import Quorv

// Edits a recorder's alias: save, a warning when another recorder bears it ("Kontynuuj" saves
// all the same), then the result. Return saves or closes except while waiting; Escape closes.
// The logic ticks only for the answer to this popup's own save; a popup left waits for none.
CardPopup {
    id: popup
    property string alias: UiDevices.alias_initial_text
    property bool waiting: false
    property bool show_result: false
    property bool show_duplicate: false
    readonly property bool show_cancel: !show_result
    readonly property bool alias_saved: UiDevices.alias_text === "OK_ALIAS"
    readonly property bool alias_not_listed: UiDevices.alias_text === "NOT_LISTED_ALIAS"

    function save_alias() {
        if (show_result) {
            close()
        } else if (show_duplicate) {
            show_duplicate = false
            waiting = true
            UiDevices.save_alias(UiDevices.alias_device_key, alias, true)
        } else {
            waiting = true
            UiDevices.save_alias(UiDevices.alias_device_key, alias, false)
        }
    }

    title: UiDevices.alias_device_text !== "" ? UiTexts.lbl_device_prefix + UiDevices.alias_device_text : UiTexts.popup_alias_title
    has_cancel: show_cancel
    keeps_cancel: true
    cancel_width: half_width
    accept_on_return: true
    onAccepted: if (!waiting) save_alias()
    onClosed: UiDevices.alias_awaited_save = 0
    buttons: FlatButton {
        objectName: "save_button"
        tab_stop: true
        width: popup.half_width
        text: popup.show_result ? UiTexts.btn_close : popup.show_duplicate ? UiTexts.btn_continue : UiTexts.btn_save_alias
        enabled: !popup.waiting
        onClicked: popup.save_alias()
    }

    property ChangeWatch open_watch: ChangeWatch {
        value: UiDevices.alias_open_tick
        onReact: {
            popup.show_result = false
            popup.show_duplicate = false
            popup.waiting = false
        }
    }
    property ChangeWatch check_watch: ChangeWatch {
        value: UiDevices.alias_check_tick
        onReact: {
            popup.waiting = false
            popup.show_duplicate = true
        }
    }
    property ChangeWatch result_watch: ChangeWatch {
        value: UiDevices.alias_popup_tick
        onReact: {
            popup.waiting = false
            popup.show_result = true
        }
    }

    PopupGap {}
    AliasField {
        visible: !popup.show_result && !popup.show_duplicate
        alias: popup.alias
        waiting: popup.waiting
        onEdited: (text) => popup.alias = text
        Layout.fillWidth: true
    }
    PopupMessage {
        objectName: "alias_warning"
        visible: popup.show_duplicate
        text: UiTexts.lbl_alias_duplicate_msg + " " + UiTexts.lbl_alias_duplicate_confirm
        color: SchemeColors.error
        font.weight: 700
    }
    PopupMessage {
        objectName: "alias_result"
        visible: popup.show_result
        text: popup.alias_saved ? UiTexts.wifi_res_alias_saved
            : popup.alias_not_listed ? UiDevices.alias_not_listed_text : UiTexts.wifi_res_alias_err
        color: popup.alias_saved ? SchemeColors.success : SchemeColors.error
        font.weight: 700
    }
    PopupGap {}
}
