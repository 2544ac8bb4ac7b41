import QtQuick
import Quorv

// The small button of the popups and views: a PopupButton that shows at half opacity and takes no
// pointer input while disabled.
PopupButton {
    opacity: enabled ? 1 : 0.5
}
