import QtQuick
import Quorv

// The small button of the popups and views: a PopupButton that shows at half opacity and takes no
// pointer input while disabled. A `destructive` one (a delete or forced action) has its caption in
// the error colour on the warning fill and border, and darkens a little more under the pointer.
PopupButton {
    id: button
    property bool destructive: false

    opacity: enabled ? 1 : 0.5
    states: State {
        when: button.destructive
        PropertyChanges {
            target: button
            caption_color: SchemeColors.error
            border_color: SchemeColors.warning_border
            rest_color: SchemeColors.warning_fill
            hover_factor: 0.08
        }
    }
}
