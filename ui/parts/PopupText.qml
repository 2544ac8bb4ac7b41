import QtQuick
import Quorv

// A text a popup shows, in the text colour unless given another; screen readers read it as static
// text.
Text {
    color: SchemeColors.text
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
