import QtQuick
import Quorv

PagePlaceholder {
    property real window_width
    property real window_height

    caption: UiTexts.nav_events
}
