import QtQuick
import Quorv

// Confirms deleting a recorder, with the number of its stored events that go with it (counted
// for the page that opens it). Until they are counted, or when they cannot be, it says that all of
// them go. Return and Delete confirm; Escape only closes.
CardPopup {
    id: popup
    // The recorder's stored events; negative while not counted (-1 when the count failed), until
    // the count asked comes.
    property int events_count: -2
    title: UiDevices.delete_device_text !== "" ? UiTexts.lbl_device_prefix + UiDevices.delete_device_text
                                               : UiTexts.popup_delete_device_title
    has_cancel: true
    cancel_width: half_width
    accept_on_return: true
    accept_on_delete: true
    onAccepted: {
        UiDevices.delete_device(UiDevices.delete_device_key)
        close()
    }
    property Connections counted: Connections {
        target: UiDevices
        enabled: popup.events_count === -2
        function onDevice_events_counted(key: string, count: int) {
            if (key === UiDevices.delete_device_key) popup.events_count = count
        }
    }
    buttons: FlatButton {
        objectName: "delete_confirm_button"
        tab_stop: true
        width: popup.half_width
        text: UiTexts.btn_delete_device
        destructive: true
        onClicked: popup.accept()
    }

    PopupGap {}
    PopupMessage {
        id: warning
        objectName: "delete_warning"
        text: UiTexts.delete_device_confirm_msg
        color: SchemeColors.error
        font.weight: 700
    }
    PopupMessage {
        objectName: "events_line"
        visible: popup.events_count !== 0
        text: popup.events_count < 0
              ? UiTexts.delete_device_events_unknown
              : UiFormat.count_text(popup.events_count, UiTexts.delete_device_events_one,
                                    UiTexts.delete_device_events_few, UiTexts.delete_device_events_many)
        color: warning.color
        font.weight: warning.font.weight
    }
    PopupMessage {
        objectName: "delete_usb_note"
        text: UiTexts.delete_device_confirm_msg2
        color: SchemeColors.error
        font.weight: 700
    }
    PopupGap {}
}
