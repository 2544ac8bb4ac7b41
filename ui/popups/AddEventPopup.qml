import QtQuick
import Quorv

// Placeholder of the add-event form.
CardPopup {
    title: UiTexts.popup_add_event_title
    has_cancel: true
}
