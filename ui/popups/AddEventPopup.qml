import QtQuick
import Quorv

// Placeholder of the add-event form.
PlaceholderPopup {
    title_text: UiTexts.popup_add_event_title
}
