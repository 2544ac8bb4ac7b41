import QtQuick
import Quorv

// Placeholder of the date picker: shows its title; Choose hands back the bound date unchanged.
PlaceholderPopup {
    id: popup
    property var date
    signal chosen(var date)

    title_text: UiTexts.nav_events
    confirm_text: UiTexts.btn_choose
    onConfirm_action: chosen(date)
}
