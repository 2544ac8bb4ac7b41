import QtQuick

// A view shown in the main window's page area; it knows the window's size.
Item {
    property real window_width: Window.width
    property real window_height: Window.height
}
