import QtQuick

// A view shown in the main window's page area; it knows the window's size.
Item {
    // The control the keyboard focus rests on when the one that had it is gone (its table); none
    // sends it to the page's navigation entry.
    property Item focus_rest: null
    property real window_width: Window.width
    property real window_height: Window.height
}
