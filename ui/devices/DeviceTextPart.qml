import QtQuick
import Quorv

// The recorder's last status or error message, on one line.
Text {
    objectName: "device_message"
    color: SchemeColors.error
    elide: Text.ElideNone
    wrapMode: Text.NoWrap
}
