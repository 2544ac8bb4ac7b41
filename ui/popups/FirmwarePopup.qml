import QtQuick
import Quorv

// The frame of the firmware popups: a card 260 px high (at most the window's height - 40), or as
// high as its rows need, with a filler that keeps the buttons at the bottom edge. Keys never close
// it: only its buttons do.
//
//   rows_height: real       the height of the rows above the filler, with their spacing
//   filler_height: real     what the last row, PopupGap { size: filler_height }, takes
CardPopup {
    id: popup

    property real rows_height: 0
    // Padding, title, button row and the spacing around the body and before the filler.
    readonly property real minimum_height: 118 + rows_height
    readonly property real filler_height: Math.max(0, height - minimum_height)

    escape_closes: false
    height: Math.max(Math.min(260, window_height - 40), minimum_height)
}
