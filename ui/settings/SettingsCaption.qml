import QtQuick
import Quorv

// A settings row's caption: wraps, vertically centred, in the scheme's text colour.
Text {
    color: SchemeColors.text
    wrapMode: Text.WordWrap
    verticalAlignment: Text.AlignVCenter
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
