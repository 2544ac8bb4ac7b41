import QtQuick
import Quorv

// Placeholder of the edit-event form.
CardPopup {
    title: UiTexts.popup_edit_event_title
    has_cancel: true
}
