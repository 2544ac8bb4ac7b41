import QtQuick
import Quorv

// Placeholder of the date picker: Choose hands back the bound date unchanged; Cancel closes.
CardPopup {
    id: popup
    property var date
    signal chosen(var date)

    title: UiTexts.nav_events
    has_cancel: true
    buttons: FlatButton {
        objectName: "confirm_button"
        text: UiTexts.btn_choose
        width: popup.half_width
        onClicked: popup.chosen(popup.date)
    }
}
