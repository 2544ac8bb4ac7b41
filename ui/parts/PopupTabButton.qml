import QtQuick
import Quorv

// A button of a popup whose keys are its own: Tab reaches it and Space presses it; Return is left
// to the popup, which may ignore it.
FlatButton {
    tab_stop: true
    return_presses: false
}
