import QtQuick
import Quorv

// Placeholder of the edit-event form.
PlaceholderPopup {
    title_text: UiTexts.popup_edit_event_title
}
