import QtQuick
import Quorv

// The changes the database did not store, each in bold with the reason it was not under it, in the
// error colour, and an OK button. The button has the focus when the popup comes, and screen readers
// hear every change and its reason with it; Space, Return and Escape close it.
CardPopup {
    id: popup

    title: UiTexts.popup_not_stored_title
    accept_on_return: true
    onAccepted: close()
    onStarted_up: ok_button.forceActiveFocus()
    buttons: FlatButton {
        id: ok_button
        objectName: "ok_button"
        width: 160
        text: UiTexts.btn_ok
        tab_stop: true
        Accessible.description: MainWindow.not_stored_spoken
        onClicked: popup.close()
    }

    PopupGap {}
    NotStoredLines {
        changes: MainWindow.not_stored_changes
        reasons: MainWindow.not_stored_reasons
    }
    PopupGap {}
}
