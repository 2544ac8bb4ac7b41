import QtQuick
import QtQuick.Layouts
import Quorv

// A caption in a view's bar: one line as wide as its text, centred in the row's height.
Text {
    color: SchemeColors.text
    verticalAlignment: Text.AlignVCenter
    Layout.fillHeight: true
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
