import QtQuick
import Quorv

// The frame of the database and workers-file popups: the card under a 10 px gap below the title,
// no keys of its own (Escape and Enter leave it open; Tab reaches the buttons, Space presses them),
// and for the result popups with a fixed height a filler that keeps the button at the bottom.
// Every button closes the popup before its callback.
CardPopup {
    id: popup

    // 0: as high as the content; else that height (at most the window's height - 40).
    property real fixed_height: 0
    // The height of the rows above the filler (fixed-height popups only).
    property real rows_height: 0
    // What the filler takes: the rest of the fixed height.
    readonly property real filler_height: Math.max(0, popup.height - 138 - popup.rows_height)

    escape_closes: false
    Component.onCompleted: {
        if (popup.fixed_height > 0)
            popup.height = Qt.binding(() => Math.min(popup.fixed_height, popup.window_height - 40))
    }
}
