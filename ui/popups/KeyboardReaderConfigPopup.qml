import QtQuick
import QtQuick.Layouts
import Quorv

// Asks whether the desktop reader's data format may be changed. Adjust (and Return) answers
// true, Cancel (and Escape) false; each answer goes to UiKeyboardReader.reader_consent once,
// before the popup closes. Closed by another popup of the window it answers false, so the
// reader's thread goes on; closed by the next question it answers nothing (that question's
// handler already replaced this one's). Without a cancel caption Adjust stands alone in the middle.
CardPopup {
    id: popup

    property bool answered: false
    // The question this popup shows: the request count when it was shown.
    property int question: -1
    onAboutToShow: question = UiKeyboardReader.config_open_tick

    function answer(accepted: bool) {
        if (answered) return
        answered = true
        UiKeyboardReader.reader_consent(accepted)
        close()
    }

    title: UiTexts.popup_keyboard_reader_config_title
    has_cancel: true
    escape_cancels: true
    onAccepted: answer(true)
    onCancelled: answer(false)
    onClosed: {
        if (answered || question !== UiKeyboardReader.config_open_tick) return
        answered = true
        UiKeyboardReader.reader_consent(false)
    }

    // The first spacer holds the keyboard focus from the start, so Return works at once (Escape
    // declines wherever the focus is).
    Item {
        objectName: "reader_key_area"
        focus: true
        Layout.preferredHeight: 10
        Layout.fillWidth: true
        Keys.onPressed: (event) => {
            event.accepted = event.key === Qt.Key_Return
            if (event.accepted) popup.answer(true)
        }
    }
    Text {
        objectName: "reader_config_msg_1"
        text: UiTexts.lbl_keyboard_reader_config_msg_1
        color: SchemeColors.error
        font.weight: 700
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        objectName: "reader_config_msg_2"
        text: UiTexts.lbl_keyboard_reader_config_msg_2
        color: SchemeColors.text
        font.weight: 700
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        objectName: "reader_config_msg_3"
        text: UiTexts.lbl_keyboard_reader_config_msg_3
        color: SchemeColors.text
        font.weight: 700
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Item {
        Layout.preferredHeight: 10
        Layout.fillWidth: true
    }

    buttons: PopupTabButton {
        objectName: "adjust_button"
        text: UiTexts.btn_adjust
        width: popup.half_width
        onClicked: popup.accept()
    }
}
