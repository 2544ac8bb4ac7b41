import QtQuick
import QtQuick.Layouts
import Quorv

// The system tab's drawn 220 × 30 button at the top of its row, reached with Tab: at 0.45 opacity
// and deaf to the pointer while disabled; `highlighted` gives it the accent fill and border.
PopupButton {
    property bool highlighted: false

    implicitWidth: 220
    Layout.minimumWidth: 220
    Layout.maximumWidth: 220
    Layout.preferredHeight: 30
    Layout.maximumHeight: 30
    Layout.alignment: Qt.AlignTop
    opacity: enabled ? 1 : 0.45
    hover_factor: 0.08
    tab_stop: true
    rest_color: highlighted ? SchemeColors.warning_fill : UiStyle.control_background
    border_color: highlighted ? SchemeColors.warning_border : SchemeColors.neutral
}
